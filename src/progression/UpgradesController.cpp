/*
 * Runs the upgrade offers of a level from the draw to the resumed game. ShowUpgrades stops time,
 * SetCards deals records from _datas to the card slots, StartShowCards switches the cards on one
 * by one, and OnLateTick makes them clickable once they are in place. Selected then starts two
 * routines with the same delay: DisableUpdates closes the offer, and ActivateUpgrade hands the
 * record to the player and the started takers. _datas and _dataCounts describe the same pool and
 * have to change together.
 */
#include "progression/UpgradesController.h"

#include "platform/audio/GlobalAudio.h"
#include "platform/random/Random.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Scene.h"
#include "player/PlayerController.h"
#include "progression/UpgradeCard.h"
#include "progression/UpgradeStrip.h"
#include "progression/UpgradeTaker.h"
#include "vocabulary/LevelRun.h"

#include <algorithm>

namespace roomfall {

void UpgradesController::Describe(TypeBuilder& type) {
    type.Field("_background", &UpgradesController::_background)
        .Field("_heading", &UpgradesController::_heading)
        .Required()
        .Field("_upgradeIcons", &UpgradesController::_upgradeIcons)
        .Field("_datas", &UpgradesController::_datas)
        .Field("_addDatasAfterFirstLevel", &UpgradesController::_addDatasAfterFirstLevel)
        .Field("_isMute", &UpgradesController::_isMute);
}

void UpgradesController::OnStart() {
    GetScene().GetTime().SetTimeScale(1.0f);
    _player = GetScene().FindObjectOfType<PlayerController>(true);
    if (GameObject* background = _background.Get()) {
        std::vector<UpgradeCard*> cards;
        background->GetComponentsInChildren(cards, true);
        _cards.assign(cards.begin(), cards.end());
    }
    for (const UpgradeData* data : _datas) {
        // A record that already has a count keeps it; one new to the map begins at its MaxCount.
        _dataCounts.try_emplace(data, data->MaxCount);
    }
    for (const UpgradeData* data : _addDatasAfterFirstLevel) {
        _datas.push_back(data);
        _dataCounts[data] = data->MaxCount;
    }
}

void UpgradesController::AddUpgrades(const std::vector<const UpgradeData*>& datas) {
    for (const UpgradeData* data : datas) {
        AddUpgrade(*data);
    }
}

void UpgradesController::AddUpgrade(const UpgradeData& data) {
    // A record that ran out has left _datas, so adding it again puts it back with a full count.
    if (std::ranges::find(_datas, &data) != _datas.end()) {
        return;
    }
    _datas.push_back(&data);
    _dataCounts[&data] = data.MaxCount;
}

int UpgradesController::RemainingCount(const UpgradeData& data) const {
    auto found = _dataCounts.find(&data);
    return found == _dataCounts.end() ? 0 : found->second;
}

std::vector<std::string> UpgradesController::TakenNames() const {
    std::vector<std::string> names;
    names.reserve(_taken.size());
    for (const UpgradeData* data : _taken) {
        names.push_back(data->RecordName());
    }
    return names;
}

void UpgradesController::ShowUpgrades() {
    // With every upgrade taken as often as it may be, there is nothing left to offer.
    if (_datas.empty()) {
        return;
    }
    // Once the run has ended (a pickup still in flight can bring the last experience after the
    // player's death or the finish), an offer would stop the time that the end screen waits for.
    if (const auto* levelManager = GetScene().FindObjectOfType<LevelRun>();
        levelManager && levelManager->GetState() != GameState::Game) {
        return;
    }
    // A level-up while an offer is open gets its own offer once this one closes.
    if (_isOpen) {
        ++_pendingOffers;
        return;
    }
    if (GameObject* background = _background.Get()) {
        background->SetActive(true);
    }
    if (GameObject* heading = _heading.Get()) {
        heading->SetActive(true);
    }
    // This starts the watch in OnLateTick. SetCards clears the in-place flag of the cards it
    // deals, so the watch waits for their slides and not for flags left from the last offer.
    _isCanUpgrade = true;
    SetCards();
    Time& time = GetScene().GetTime();
    // Read before the scale is set to 0 below, since this is the value the close gives back.
    _foundTimeScale = time.UnpausedTimeScale();
    _isOpen = true;
    time.SetTimeScale(0.0f);
    SetAudioPaused(true);
}

void UpgradesController::SetCards() {
    // The draw works on a copy and erases what it picks, so a picked entry cannot come up again in
    // this offer and the pool itself stays whole. With two records and three cards, the third slot
    // gets nothing and is left out of _offered.
    std::vector<const UpgradeData*> draw = _datas;
    _offered.clear();
    for (Ref<UpgradeCard>& slot : _cards) {
        UpgradeCard* card = slot.Get();
        if (!card || draw.empty()) {
            continue;
        }
        const int index = GetScene().Services().Rng.Range(0, static_cast<int>(draw.size()));
        const UpgradeData* data = draw[static_cast<std::size_t>(index)];
        draw.erase(draw.begin() + index);
        card->SetCard(*data);
        _offered.push_back(slot);
    }
    StartRoutine(StartShowCards(ShowCardsDelay));
}

Routine UpgradesController::StartShowCards(float delay) {
    for (std::size_t count = 0; count < _offered.size(); ++count) {
        // The wait is in real time because scaled time stands still during an offer. Three cards
        // at a delay of 0.2 are switched on after about 0.2, 0.4 and 0.6 seconds.
        co_await RealSeconds{delay};
        if (UpgradeCard* card = _offered[count].Get()) {
            card->SwitchStateCard(true);
        }
    }
}

void UpgradesController::OnLateTick() {
    if (!_isCanUpgrade) {
        return;
    }
    // A slot whose card is gone counts as in place, so it cannot hold up the others.
    const bool allInPlace = std::ranges::all_of(_offered, [](const Ref<UpgradeCard>& slot) {
        const UpgradeCard* card = slot.Get();
        return !card || card->IsActive();
    });
    if (!allInPlace) {
        return;
    }
    // Ending the watch here makes the cards ready once per offer.
    _isCanUpgrade = false;
    for (Ref<UpgradeCard>& slot : _offered) {
        if (UpgradeCard* card = slot.Get()) {
            card->ReadyToClick();
        }
    }
}

void UpgradesController::Selected(UpgradeCard& card, const UpgradeData& data) {
    // The offered cards are locked before the routines start, so a second tap during the closing
    // delay cannot choose again.
    for (Ref<UpgradeCard>& slot : _offered) {
        if (UpgradeCard* each = slot.Get()) {
            each->ClickableOff();
        }
    }
    StartRoutine(DisableUpdates(&card, CloseDelay));
    StartRoutine(ActivateUpgrade(&data));
}

Routine UpgradesController::DisableUpdates(UpgradeCard* chosen, float delay) {
    for (Ref<UpgradeCard>& slot : _offered) {
        UpgradeCard* card = slot.Get();
        // The chosen card is left out of the slide: it stays visible through the delay and is then
        // switched off on the spot.
        if (card && card != chosen) {
            card->StartRoutine(card->PrepareToDeactive());
        }
    }
    co_await RealSeconds{delay};
    chosen->SwitchStateCard(false);
    if (GameObject* background = _background.Get()) {
        background->SetActive(false);
    }
    if (GameObject* heading = _heading.Get()) {
        heading->SetActive(false);
    }
    // The offer has to count as closed before a pending one is opened, or ShowUpgrades would only
    // add it to the pending ones again. The time scale goes back first as well, so that the next
    // offer finds the resumed scale and not 0.
    _isOpen = false;
    GetScene().GetTime().SetTimeScale(_foundTimeScale);
    SetAudioPaused(false);
    // Each close opens one pending offer; a second one waits for the close of that offer.
    if (_pendingOffers > 0) {
        --_pendingOffers;
        ShowUpgrades();
    }
}

Routine UpgradesController::ActivateUpgrade(const UpgradeData* data) {
    co_await RealSeconds{CloseDelay};
    AddIcon(*data);
    _taken.push_back(data);
    // Without a player the guns get nothing either, while the strip, the taken list and the pool
    // count still change.
    if (PlayerController* player = _player.Get()) {
        // The player takes the upgrade before its level is read, so the guns are given the total
        // that includes this take.
        player->Upgrade(*data);
        const int level = player->GetUpgradeLevel(*data);
        for (UpgradeTaker* weapon : GetScene().FindObjectsOfType<UpgradeTaker>()) {
            if (weapon->IsStarted()) {
                weapon->Upgrade(*data, level);
            }
        }
    }
    auto count = _dataCounts.find(data);
    // A record with a count of 2 drops to 1 on the first take and stays; the second take brings 0
    // and removes it from the map and the pool. A record without a count is left alone.
    if (count != _dataCounts.end() && --count->second <= 0) {
        _dataCounts.erase(count);
        std::erase(_datas, data);
    }
}

void UpgradesController::AddIcon(const UpgradeData& data) {
    if (UpgradeStrip* strip = _upgradeIcons.Get()) {
        strip->Add(data);
    }
}

void UpgradesController::ResumeAtClose(float scale) {
    // The stored scale matters only while an offer is open; the next opening overwrites it.
    if (_isOpen) {
        _foundTimeScale = scale;
    }
}

void UpgradesController::SetAudioPaused(bool paused) {
    // While muted, the close of an offer would otherwise start the audio again.
    if (!_isMute) {
        GetScene().Services().Audio.SetPaused(paused);
    }
}

void UpgradesController::Pause(bool paused) {
    GetScene().GetTime().SetTimeScale(paused ? 0.0f : 1.0f);
}

void UpgradesController::SwitchMuteState(bool muted) {
    _isMute = muted;
    GetScene().Services().Audio.SetPaused(muted);
}

} // namespace roomfall

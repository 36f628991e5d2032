/*
 * Keeps the cash and bio balances in the settings store and holds no copy here. Each change reads
 * the stored balance, writes the new one and then shows it on the tagged labels and the
 * character's view.
 */
#include "player/Wallet.h"

#include "platform/math/NumberText.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/TextLabel.h"
#include "player/CharacterView.h"
#include "vocabulary/SavedProgress.h"
#include "vocabulary/SceneContract.h"

#include <cmath>
#include <string>
#include <string_view>

namespace roomfall {

namespace {

void ShowOnTaggedCounters(const Scene& scene, std::string_view tag, float value) {
    // Only the label text is rounded down: 12.9 shows as 12, while the store keeps the fraction,
    // so small earnings still add up.
    const std::string text = ShortestText(std::floor(value));
    for (GameObject* counter : scene.FindAllWithTag(tag)) {
        if (auto* label = counter->GetComponent<TextLabel>()) {
            label->SetText(text);
        }
    }
}

} // namespace

float Wallet::Cash() const {
    return _scene.Services().Store.GetFloat(PlayerCashKey);
}

float Wallet::Bio() const {
    return _scene.Services().Store.GetFloat(PlayerBioKey);
}

void Wallet::EarnCash(float amount) {
    SetCash(Cash() + amount);
}

void Wallet::SpendCash(float amount) {
    SetCash(Cash() - amount);
}

void Wallet::EarnBio(float amount) {
    SetBio(Bio() + amount);
}

void Wallet::SpendBio(float amount) {
    SetBio(Bio() - amount);
}

// Reads and shows both balances without writing to the store.
void Wallet::ShowBalances() const {
    ShowBio(Bio());
    ShowCash(Cash());
}

void Wallet::SetCash(float cash) {
    _scene.Services().Store.SetFloat(PlayerCashKey, cash);
    ShowCash(cash);
}

void Wallet::SetBio(float bio) {
    _scene.Services().Store.SetFloat(PlayerBioKey, bio);
    ShowBio(bio);
}

void Wallet::ShowCash(float cash) const {
    ShowOnTaggedCounters(_scene, Tags::CashCount, cash);
    // A scene may have no character view; the tagged labels have been updated by then.
    if (CharacterView* view = _scene.FindObjectOfType<CharacterView>(true)) {
        view->ShowCash(cash);
    }
}

void Wallet::ShowBio(float bio) const {
    ShowOnTaggedCounters(_scene, Tags::BioCount, bio);
    if (CharacterView* view = _scene.FindObjectOfType<CharacterView>(true)) {
        // The view is given the balance with its fraction, not the rounded text of the labels.
        view->ShowBio(bio);
    }
}

} // namespace roomfall

#pragma once

#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"
#include "vocabulary/UpgradeData.h"

#include <map>
#include <string>
#include <vector>

namespace roomfall {

class PlayerController;
class TypeBuilder;
class UpgradeCard;
class UpgradeStrip;

// The upgrade offer of a level. It owns the pool of upgrades the level may still offer, with how
// many times each may still be taken; a level-up opens an offer: the game pauses, the card slots
// fill with distinct upgrades drawn at random from the pool and slide in one after another, and
// once all are in place the player taps one. The chosen upgrade goes to the player and to every
// gun, its kind is counted on the strip of taken upgrades, and the game resumes at the time scale the offer
// found under any pause the pause panel holds. An upgrade whose count runs out leaves the pool.
class UpgradesController : public Behaviour {
public:
    // The cards appear this many real seconds apart, the first this long after the offer opens.
    static constexpr float ShowCardsDelay = 0.2f;
    // Real seconds from the choice until the offer closes and the upgrade applies: a short beat in
    // which the chosen card stays while the others slide away, so the player sees what was taken.
    static constexpr float CloseDelay = 0.4f;

    static void Describe(TypeBuilder& type);

    // Opens an offer: pauses the game and slides in the cards; nothing when the pool is empty.
    // Called while an offer is open, it opens the next offer as soon as that one closes.
    void ShowUpgrades();
    // The player chose `card`, which shows `data`.
    void Selected(UpgradeCard& card, const UpgradeData& data);
    // Offers these cards too; a card already in the pool is left as it is.
    void AddUpgrades(const std::vector<const UpgradeData*>& datas);
    // Adds the card to the pool with its full count, unless the pool holds it already.
    void AddUpgrade(const UpgradeData& data);
    // The open offer gives back `scale` when it closes instead of the one it found: a panel that
    // stopped the game before the offer and closes under it hands over its own found scale.
    void ResumeAtClose(float scale);
    // Time scale 0 when `paused`, else 1.
    void Pause(bool paused);
    // While muted, offers leave the audio pause alone; sets the audio pause to `muted`.
    void SwitchMuteState(bool muted);
    bool IsMute() const { return _isMute; }

    const std::vector<const UpgradeData*>& Datas() const { return _datas; }
    // How many more times the card may be taken in this level; 0 for a card not in the pool.
    int RemainingCount(const UpgradeData& data) const;
    const std::vector<Ref<UpgradeCard>>& Cards() const { return _cards; }
    // The slots of the open (or last) offer: the first slots, as many as the pool had records for.
    // The other slots stay hidden.
    const std::vector<Ref<UpgradeCard>>& OfferedCards() const { return _offered; }
    // An offer is open: from ShowUpgrades until its close.
    bool IsOpen() const { return _isOpen; }
    // The upgrades taken in this level, in the order taken.
    const std::vector<const UpgradeData*>& Taken() const { return _taken; }
    // The record names of the upgrades taken, in the order taken.
    std::vector<std::string> TakenNames() const;

protected:
    void OnStart() override;
    void OnLateTick() override;

private:
    void SetCards();
    void AddIcon(const UpgradeData& data);
    void SetAudioPaused(bool paused);
    Routine StartShowCards(float delay);
    Routine DisableUpdates(UpgradeCard* card, float delay);
    Routine ActivateUpgrade(const UpgradeData* data);

    Ref<GameObject> _background;
    // The offer's heading, shown and hidden with it.
    Ref<GameObject> _heading;
    Ref<UpgradeStrip> _upgradeIcons;
    // The card slots: the cards on the offer screen, in the order of the screen's objects.
    std::vector<Ref<UpgradeCard>> _cards;
    std::vector<Ref<UpgradeCard>> _offered;
    std::vector<const UpgradeData*> _datas;
    std::vector<const UpgradeData*> _addDatasAfterFirstLevel;
    bool _isMute = false;
    Ref<PlayerController> _player;
    bool _isCanUpgrade = false;
    bool _isOpen = false;
    // The time scale set when the offer opened (not the 0 a held pause reads as), given back when it
    // closes.
    float _foundTimeScale = 1.0f;
    // Offers asked for while one was open, each opened in turn after it.
    int _pendingOffers = 0;
    std::map<const UpgradeData*, int> _dataCounts;
    std::vector<const UpgradeData*> _taken;
};

} // namespace roomfall

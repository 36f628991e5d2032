#pragma once

#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

#include <string>
#include <vector>

namespace roomfall {

class Slider;
class TypeBuilder;
class UpgradesController;

// The HUD bar that counts the experience pickups of one level and levels the player up when it
// fills, opening an upgrade offer each time. As a slider it fills by a step per pickup and carries
// the overflow into the next level; as a row of blocks it adds one block per pickup and levels up
// when the row holds as many blocks as the level needs. Each level needs more than the one before:
// a percentage more up to a ceiling, or a fixed amount more.
class XPBar : public Behaviour {
public:
    static void Describe(TypeBuilder& type);

    // The label beside the bar after `level` level-ups: the experience level, counted from 1 and
    // marked as experience so that it does not read as a second count of the game's levels.
    static std::string LevelText(int level);

    // Counts one experience pickup worth `boost`; an arriving pickup calls it.
    void AddXP(float boost);
    // Raises the level, makes the next one need more and opens the upgrade offer.
    void LevelUp();
    // Adds the permanent experience bonus to the slider step once more.
    void Upgrade();
    void SetToLevelUp(int value) { _needToLevel = static_cast<float>(value); }
    int GetLevel() const { return _level; }

    float NeedToLevel() const { return _needToLevel; }
    // The slider's value: the experience gathered toward the next level (slider mode).
    float Value() const;
    // The blocks shown for the current level (block mode), in order of arrival.
    const std::vector<Ref<GameObject>>& Blocks() const { return _bars; }

protected:
    void OnStart() override;

private:
    // Gives the block template the width at which the level's blocks fill the bar.
    void SetBlockSize();
    void AddBlock();
    void ShowLevel();
    void AddStoredBonus();

    Ref<UpgradesController> _upgrades;
    float _maxLevel = 100.0f;
    float _needToLevel = 2.0f;
    float _needToLevelMax = 100.0f;
    float _levelModiferTotal = 6.0f;
    float _levelModiferPercent = 10.0f;
    bool _isUsePercent = true;
    bool _isSliderBar = true;
    float _xpForBlock = 1.0f;
    float _xpForBlockDefault = 1.0f;
    // The gap between two blocks of the row, in screen pixels.
    float _spacing = 2.0f;
    Ref<Slider> _xpSliderBar;
    int _level = 0;
    // The hidden block that each block of experience is copied from.
    Ref<GameObject> _bar;
    float _widthBlock = 0.0f;
    std::vector<Ref<GameObject>> _bars;
};

} // namespace roomfall

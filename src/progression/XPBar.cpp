/*
 * Turns experience pickups into level-ups, in one of two modes chosen by _isSliderBar. AddXP
 * either moves the slider or adds a block, calls LevelUp when the current need is met, then
 * rewrites the level label. LevelUp computes the next need, which both modes share through
 * _needToLevel, and asks the upgrades controller for an offer. OnStart has to run before the first
 * pickup, since it finds that controller and sets up the slider and the step.
 */
#include "progression/XPBar.h"

#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Scene.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UiRect.h"
#include "progression/UpgradesController.h"
#include "vocabulary/SavedProgress.h"

#include <string>

namespace roomfall {

// The lower bound of 1 on _needToLevel matters because SetBlockSize divides by it.
void XPBar::Describe(TypeBuilder& type) {
    type.Field("_maxLevel", &XPBar::_maxLevel)
        .Within(0, 1000)
        .Field("_needToLevel", &XPBar::_needToLevel)
        .Within(1, 1000)
        .Field("_needToLevelMax", &XPBar::_needToLevelMax)
        .Within(1, 1000)
        .Field("_levelModiferTotal", &XPBar::_levelModiferTotal)
        .Within(0, 1000)
        .Field("_levelModiferPercent", &XPBar::_levelModiferPercent)
        .Within(0, 1000)
        .Field("_isUsePercent", &XPBar::_isUsePercent)
        .Field("_isSliderBar", &XPBar::_isSliderBar)
        .Field("_xpForBlock", &XPBar::_xpForBlock)
        .Within(0, 100)
        .Field("_spacing", &XPBar::_spacing)
        .Within(0, 100)
        .Field("_xpSliderBar", &XPBar::_xpSliderBar)
        .Field("_bar", &XPBar::_bar)
        .Required();
}

void XPBar::OnStart() {
    _upgrades = GetScene().FindObjectOfType<UpgradesController>(true);
    // The authored step is kept before any bonus is added, so that each later bonus is a share of
    // it and not of an already raised step.
    _xpForBlockDefault = _xpForBlock;
    if (Slider* slider = _xpSliderBar.Get()) {
        slider->SetValue(0.0f);
        slider->SetMaxValue(_needToLevel);
    }
    AddStoredBonus();
}

// The stored value is a percentage of the authored step: with a step of 1 and 20 in the store, the
// first call gives 1.2 and a second one 1.4.
void XPBar::AddStoredBonus() {
    _xpForBlock += _xpForBlockDefault * (GetScene().Services().Store.GetFloat(UpgradeXPKey) / 100.0f);
}

void XPBar::Upgrade() {
    AddStoredBonus();
}

float XPBar::Value() const {
    const Slider* slider = _xpSliderBar.Get();
    return slider ? slider->Value() : 0.0f;
}

void XPBar::AddXP(float boost) {
    // At the level cap a pickup changes nothing; a cap of 0 stops counting from the start.
    if (_maxLevel == static_cast<float>(_level)) {
        return;
    }
    if (_isSliderBar) {
        if (Slider* slider = _xpSliderBar.Get()) {
            // The old maximum and the unclamped sum are read before LevelUp raises the slider's
            // maximum, as the remainder depends on both. With a need of 2, a value of 1.5 and a
            // gain of 1.5, the sum is 3, and the next level starts at 1.
            const float before = slider->Value();
            const float max = slider->MaxValue();
            const float reached = before + _xpForBlock * boost;
            slider->SetValue(reached);
            if (reached >= max) {
                LevelUp();
                slider->SetValue(reached - max);
            }
        }
    } else {
        AddBlock();
        if (_needToLevel == static_cast<float>(_bars.size())) {
            LevelUp();
        }
    }
    ShowLevel();
}

void XPBar::AddBlock() {
    GameObject* bar = _bar.Get();
    if (!bar) {
        return;
    }
    GameObject& block = GetScene().Instantiate(*bar, &Owner());
    if (auto* rect = block.GetComponent<UiRect>()) {
        // The offset uses the number of blocks already in the row, so the first lands on the
        // template's own position and the third two steps further right. The block joins the list
        // only afterwards.
        const glm::vec2 start = bar->GetComponent<UiRect>()->AnchoredPosition();
        const float step = rect->Size().x + _spacing;
        rect->SetAnchoredPosition({start.x + step * static_cast<float>(_bars.size()), start.y});
    }
    block.SetActive(true);
    _bars.emplace_back(&block);
}

std::string XPBar::LevelText(int level) {
    return "XP " + std::to_string(level + 1);
}

void XPBar::ShowLevel() {
    if (auto* label = Owner().GetComponentInChildren<TextLabel>(true)) {
        label->SetText(LevelText(_level));
    }
}

void XPBar::LevelUp() {
    ++_level;
    // From a need of 2, ten percent gives 2.2, then 2.42, held at _needToLevelMax. The fixed
    // amount of 6 gives 8, then 14, and that branch applies no ceiling.
    if (_isUsePercent) {
        _needToLevel += _needToLevel * _levelModiferPercent / 100.0f;
        if (_needToLevel > _needToLevelMax) {
            _needToLevel = _needToLevelMax;
        }
    } else {
        _needToLevel += _levelModiferTotal;
    }
    if (Slider* slider = _xpSliderBar.Get()) {
        slider->SetMaxValue(_needToLevel);
    }
    if (UpgradesController* upgrades = _upgrades.Get()) {
        upgrades->ShowUpgrades();
    }
    for (Ref<GameObject>& block : _bars) {
        if (GameObject* shown = block.Get()) {
            shown->SetActive(false);
        }
    }
    if (_isSliderBar) {
        return;
    }
    // Runs after the need has been raised, so the new width fits the next level's row. Clearing
    // the list makes the next block start at the left again; the old ones were only hidden above.
    SetBlockSize();
    _bars.clear();
}

void XPBar::SetBlockSize() {
    GameObject* bar = _bar.Get();
    const auto* ownRect = Owner().GetComponent<UiRect>();
    auto* templateRect = bar ? bar->GetComponent<UiRect>() : nullptr;
    if (!ownRect || !templateRect) {
        return;
    }
    // Each block gives up one gap of its share: a bar 400 wide with a need of 8 and a spacing of 2
    // gets blocks of 48, and eight steps of 50 fill it exactly.
    _widthBlock = ownRect->Size().x / _needToLevel - _spacing;
    templateRect->SetSize({_widthBlock, templateRect->Size().y});
}

} // namespace roomfall

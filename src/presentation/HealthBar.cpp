/*
 * Uses the slider itself as the record of health: HP and MaxHP read back what the setters put
 * there. RestoreHealth moves the slider first and judges from the result whether a text is due,
 * then ShowHeal gathers the amounts of one moment. OnStart finds the player and fills the text
 * pool; without a player or a text template, heals still count but show nothing.
 */
#include "presentation/HealthBar.h"

#include "platform/math/NumberText.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TextLabel.h"
#include "player/PlayerController.h"

#include <utility>

namespace roomfall {

void HealthBar::Describe(TypeBuilder& type) {
    type.Field("_healText", &HealthBar::_healText).Field("_bar", &HealthBar::_bar).Required();
}

void HealthBar::OnStart() {
    _player = GetScene().FindObjectOfType<PlayerController>();
    if (!_healText) {
        return;
    }
    GameObject* hudRoot = &Owner();
    while (hudRoot->Parent()) {
        hudRoot = hudRoot->Parent();
    }
    // First among the HUD's children, so the texts fly behind the bars and buttons.
    _healTexts.Fill(GetScene(), *_healText, *hudRoot, HealTextCount);
}

void HealthBar::RestoreHealth(float value) {
    _bar->SetValue(_bar->Value() + value);
    if (_bar->Value() < _bar->MaxValue() && value > 0.0f && _healText && _player) {
        ShowHeal(value);
    }
}

void HealthBar::ShowHeal(float value) {
    const double now = GetScene().GetTime().Now();
    // The moment is not extended by later heals. Heals of 0.04 at 10.0 s and 10.2 s share one: the
    // first sum gives "+0" and shows nothing, the second makes 0.08 and shows "+0.1". A heal at
    // 10.5 s starts anew.
    if (now >= _momentEnds) {
        _momentEnds = now + HealMomentSeconds;
        _momentHeal = 0.0f;
        // Lets go of the reference only, so a text still in flight keeps its own sum.
        _momentText = {};
    }
    _momentHeal += value;
    std::string text = "+" + DamageText(_momentHeal);
    if (text == "+0") {
        return;
    }
    if (TextLabel* shown = _momentText.Get()) {
        shown->SetText(std::move(text));
    } else {
        _momentText =
            _healTexts.Show(*this, _player->Owner(), std::move(text), std::nullopt, 2.0f, 3.0f, 1.0f);
    }
}

void HealthBar::ChangeHealth(float value) {
    _bar->SetValue(value);
}

void HealthBar::SetMaxHealth(float value) {
    _bar->SetMaxValue(value);
}

float HealthBar::HP() const {
    return _bar->Value();
}

float HealthBar::MaxHP() const {
    return _bar->MaxValue();
}

} // namespace roomfall

/*
 * Turns whole rounds into the slider's float value and range, and finds the slider on demand, so
 * the calls work in any order around OnStart.
 */
#include "presentation/AmmoBar.h"

#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiRect.h"

namespace roomfall {

void AmmoBar::Describe(TypeBuilder& type) {
    type.Needs<Slider>();
}

Slider& AmmoBar::Bar() {
    if (!_bar) {
        _bar = Owner().GetComponent<Slider>();
    }
    return *_bar;
}

void AmmoBar::ChangeAmmo(int value) {
    Bar().SetValue(static_cast<float>(value));
}

void AmmoBar::SetMaxAmmo(int value, glm::vec4 color) {
    Slider& bar = Bar();
    bar.SetMaxValue(static_cast<float>(value));
    const UiRect* fillRect = bar.FillRect();
    // A missing fill rectangle and a rectangle without an Image both end in the slider's own tint.
    if (Image* fill = fillRect ? fillRect->Owner().GetComponent<Image>() : nullptr) {
        fill->SetColor(color);
    } else {
        bar.SetFillColor(color);
    }
}

} // namespace roomfall

/*
 * Keeps a value between 0 and a maximum and shows its share of the maximum by moving the anchors
 * of a fill rectangle. Changes of the value, the maximum or the rectangle all end in Refresh,
 * which does nothing while no fill rectangle is set.
 */
#include "ui/Slider.h"

#include "scene/ComponentRegistry.h"
#include "ui/UiRect.h"

#include <algorithm>

namespace roomfall {

void Slider::Describe(TypeBuilder& type) {
    type.Needs<UiRect>()
        .Field("_value", &Slider::_value)
        .Field("_maxValue", &Slider::_maxValue)
        .Field("_fillColor", &Slider::_fillColor)
        .Field("_backgroundColor", &Slider::_backgroundColor)
        .Field("_direction", &Slider::_direction, FillDirectionNames())
        .Field("_fillRect", &Slider::_fillRect);
}

// Passing the stored maximum through its setter clamps both numbers and brings the fill rectangle
// in line with them.
void Slider::OnCreate() {
    SetMaxValue(_maxValue);
}

void Slider::SetValue(float value) {
    _value = std::clamp(value, 0.0f, _maxValue);
    Refresh();
}

void Slider::SetMaxValue(float maxValue) {
    // The maximum is set first because SetValue clamps against it, and it must not be negative, as
    // std::clamp needs ordered bounds. Lowering it to 50 with a value of 80 leaves the value at
    // 50.
    _maxValue = std::max(maxValue, 0.0f);
    SetValue(_value);
}

UiRect* Slider::FillRect() const {
    return _fillRect.Get();
}

void Slider::SetFillRect(UiRect* fillRect) {
    _fillRect = fillRect;
    Refresh();
}

float Slider::NormalizedValue() const {
    return _maxValue > 0.0f ? _value / _maxValue : 0.0f;
}

void Slider::Refresh() {
    UiRect* fill = _fillRect.Get();
    if (!fill) {
        return;
    }
    const float filled = NormalizedValue();
    // The anchors are fractions, and the edge where filling starts stays fixed. At 30 of 120 the
    // share is 0.25, so RightToLeft spans x from 0.75 to 1 and LeftToRight from 0 to 0.25.
    switch (_direction) {
    case FillDirection::RightToLeft:
        fill->SetAnchors({1.0f - filled, 0.0f}, {1.0f, 1.0f});
        break;
    case FillDirection::BottomToTop:
        fill->SetAnchors({0.0f, 0.0f}, {1.0f, filled});
        break;
    case FillDirection::TopToBottom:
        fill->SetAnchors({0.0f, 1.0f - filled}, {1.0f, 1.0f});
        break;
    case FillDirection::LeftToRight:
    case FillDirection::Radial:
        fill->SetAnchors({0.0f, 0.0f}, {filled, 1.0f});
        break;
    }
}

} // namespace roomfall

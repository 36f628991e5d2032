#pragma once

#include "scene/Component.h"
#include "scene/Ref.h"
#include "ui/FillDirection.h"

#include <glm/vec4.hpp>

namespace roomfall {

class TypeBuilder;
class UiRect;

// A bar showing a value from 0 to its maximum, such as health or rounds left. The value is
// always held within that range: setting it, or lowering the maximum below it, clamps it.
//
// The bar is drawn over its own rectangle: the background colour, then the filled part in the
// fill colour. When `_fillRect` names the rectangle of a fill image instead (a child of the
// slider, as a bar with its own fill image is built), the slider stretches that rectangle's
// anchors to the filled part and draws no fill of its own; the image gives the colour. A radial
// direction drives such a rectangle from left to right.
class Slider : public Component {
public:
    static void Describe(TypeBuilder& type);

    float Value() const { return _value; }
    void SetValue(float value);
    float MaxValue() const { return _maxValue; }
    // A negative maximum counts as 0.
    void SetMaxValue(float maxValue);
    // The filled fraction, 0 to 1; 0 when the maximum is 0.
    float NormalizedValue() const;

    glm::vec4 FillColor() const { return _fillColor; }
    void SetFillColor(glm::vec4 color) { _fillColor = color; }
    glm::vec4 BackgroundColor() const { return _backgroundColor; }
    FillDirection Direction() const { return _direction; }
    // Whether the fill is drawn by the slider itself rather than by a fill image.
    bool DrawsOwnFill() const { return !_fillRect; }
    void SetFillRect(UiRect* fillRect);
    // The rectangle of the fill image, or null when the slider draws its own fill.
    UiRect* FillRect() const;

protected:
    void OnCreate() override;

private:
    void Refresh();

    float _value = 0.0f;
    float _maxValue = 1.0f;
    glm::vec4 _fillColor{0.3f, 0.85f, 0.35f, 1.0f};
    glm::vec4 _backgroundColor{0.0f, 0.0f, 0.0f, 0.5f};
    FillDirection _direction = FillDirection::LeftToRight;
    Ref<UiRect> _fillRect;
};

} // namespace roomfall

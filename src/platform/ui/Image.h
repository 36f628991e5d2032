#pragma once

#include "scene/Component.h"
#include "ui/FillDirection.h"

#include <glm/vec4.hpp>

namespace roomfall {

class TypeBuilder;

// A filled rectangle of the canvas in a flat colour, optionally with rounded corners, showing
// only the part given by its fill amount (0 to 1) in its fill direction. A radial fill shows the
// circle inside the rectangle instead, the part of it the amount sweeps clockwise from the top. It
// needs a UiRect on its object to be drawn. Taps pass through it to what lies below, unless it blocks taps,
// as a panel over the game does.
class Image : public Component {
public:
    static void Describe(TypeBuilder& type);

    glm::vec4 Color() const { return _color; }
    void SetColor(glm::vec4 color) { _color = color; }
    float FillAmount() const { return _fillAmount; }
    // Held within 0 to 1.
    void SetFillAmount(float amount);
    FillDirection Direction() const { return _fillDirection; }
    void SetDirection(FillDirection direction) { _fillDirection = direction; }
    float CornerRadius() const { return _cornerRadius; }
    bool BlocksTaps() const { return _blocksTaps; }

protected:
    void OnCreate() override { SetFillAmount(_fillAmount); }

private:
    glm::vec4 _color{1.0f};
    float _fillAmount = 1.0f;
    FillDirection _fillDirection = FillDirection::LeftToRight;
    float _cornerRadius = 0.0f;
    bool _blocksTaps = false;
};

} // namespace roomfall

#pragma once

#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

#include <glm/vec4.hpp>

namespace roomfall {

class Slider;
class TypeBuilder;

// The ammunition slider: rounds left out of the magazine, tinted in the colour of the gun.
class AmmoBar : public Behaviour {
public:
    // The bar is the slider on its own object.
    static void Describe(TypeBuilder& type);

    void ChangeAmmo(int value);
    // The fill image (on the slider's fill rectangle) takes the colour; a slider
    // without one tints its own fill.
    void SetMaxAmmo(int value, glm::vec4 color);

protected:
    void OnStart() override { Bar(); }

private:
    // The slider on the bar's own object, looked up again whenever it is missing, so the view can
    // set the magazine before the bar's first frame.
    Slider& Bar();

    Ref<Slider> _bar;
};

} // namespace roomfall

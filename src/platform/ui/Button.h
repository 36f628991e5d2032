#pragma once

#include "scene/Component.h"
#include "scene/MethodCall.h"

#include <vector>

namespace roomfall {

class TypeBuilder;

// A control that runs its bound calls, in order, when pressed: by a tap inside its object's
// UiRect (routed by UiInput), or by name from an input script. A press plays the scene's tap
// sound first (see TapSound).
class Button final : public Component {
public:
    static void Describe(TypeBuilder& type);

    // Returns false when the button cannot be pressed now: disabled or inactive.
    bool Press();

private:
    std::vector<MethodCall> _onClick;
};

} // namespace roomfall

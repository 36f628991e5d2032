#pragma once

#include <algorithm>

namespace roomfall {

// The touch control's walk: how far the finger has dragged from where it went down, in game
// pixels (540 x 960), sets the walking strength. A drag within the dead zone does not walk, so a
// finger resting on the glass or a tap that slides a little leaves the character standing;
// beyond it the strength grows in proportion to full speed at the full-speed radius, a short
// thumb's reach on a phone, and stays there for longer drags.
struct WalkStick {
    static constexpr float DeadZone = 10.0f;
    static constexpr float FullSpeedRadius = 100.0f;

    // 0 up to the dead zone's edge, 1 from the radius on, in proportion between.
    static constexpr float StrengthForDrag(float length) {
        return std::clamp((length - DeadZone) / (FullSpeedRadius - DeadZone), 0.0f, 1.0f);
    }
};

} // namespace roomfall

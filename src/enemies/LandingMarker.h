#pragma once

#include "platform/scene/Ref.h"

#include <glm/vec3.hpp>

namespace roomfall {

class GameObject;

// The ground marker of a shot in flight along an arc, shared by the lobbing enemies' shells and
// the rocket boss's missiles: the shot's marker and its outline ring, taken off the shot and laid
// flat where the shot will land, the marker growing from nothing while the outline shows the full
// size. A blast at landing reaches half the size the marker has grown to.
class LandingMarker {
public:
    // Markers lie this far above the ground, and shots land at this height.
    static constexpr float Height = 0.3f;
    // The share of the way to its goal size the marker grows each frame.
    static constexpr float Growth = 0.1f;

    // Lays `marker` (a child of its shot; its child named PartNames::Outline, if any, is the
    // outline) flat above `landing`, grown to nothing, and the outline at `outlineScale` on every
    // axis. A null marker makes an empty one.
    LandingMarker(GameObject* marker, glm::vec3 landing, float outlineScale);

    // Grows the marker a step toward `scale` on every axis.
    void GrowToward(float scale);
    // How far a blast at landing reaches: half the marker's grown size, 0 without a marker.
    float BlastRadius() const;

    GameObject* Marker() const { return _marker.Get(); }
    GameObject* Outline() const { return _outline.Get(); }

private:
    Ref<GameObject> _marker;
    Ref<GameObject> _outline;
};

} // namespace roomfall

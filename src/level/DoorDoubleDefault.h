#pragma once

#include "level/DoorDefault.h"

namespace roomfall {

// A door with two leaves that slide apart sideways, one unit each, used for room exits. Once
// passed it finishes as the single door does and, when flagged, then also lets the player into
// the next fork, which eases the camera toward the fork's field of view.
class DoorDoubleDefault : public DoorDefault {
public:
    // How far each leaf slides.
    static constexpr float SlideDistance = 1.0f;
    // The camera's field of view in a fork.
    static constexpr float ForkFieldOfView = 70.0f;

    static void Describe(TypeBuilder& type);

    void DoorDone() override;
    void DoorOpen() override;
    void DoorClose() override;

protected:
    // Takes both leaves' closed places, and finds the player; the single leaf stays unset.
    void OnStart() override;

    Ref<GameObject> _doorL;
    Ref<GameObject> _doorR;
    glm::vec3 _doorLPositionDefault{0.0f};
    glm::vec3 _doorLPositionOpen{0.0f};
    glm::vec3 _doorRPositionDefault{0.0f};
    glm::vec3 _doorRPositionOpen{0.0f};
};

} // namespace roomfall

#pragma once

#include "platform/physics/ColliderShape.h"

#include <glm/vec3.hpp>
#include <vector>

namespace roomfall {

class PhysicsWorld;
class Scene;

// Takes the character past the moving hazards of a danger room as a person watching them would:
// it foresees where each damage box near the character will stand over the next moments, and of
// the ways it could go (the wanted one, standing, or turning off to a side) takes the wanted one
// if it stays clear, else waits for the gap, else steps to whichever side stays clear longest.
class HazardAvoidance {
public:
    // How far ahead it looks, in seconds, and in what steps.
    static constexpr float Horizon = 0.7f;
    static constexpr float LookStep = 0.05f;
    // Hazards farther than this play no part.
    static constexpr float Reach = 14.0f;
    // Room kept between the character's side and a beam.
    static constexpr float Margin = 0.3f;

    struct Step {
        // Stand still this frame.
        bool Wait = false;
        // Otherwise, the ground direction to walk.
        glm::vec3 Direction{0.0f};
    };

    // Notes the damage boxes of the hazards within reach of `player` and how each moves.
    void Look(const Scene& scene, glm::vec3 player);
    // Whether any hazard is within reach.
    bool Any() const { return !_boxes.empty(); }
    // The way to go for a character at `position` of `radius` that wants to walk along `wanted`
    // at `speed`; walls (layer 0) end a side way early.
    Step Choose(PhysicsWorld* physics, glm::vec3 position, glm::vec3 wanted, float speed, float radius) const;

    // Seconds until a character walking from `position` at `velocity` first touches one of the
    // foreseen boxes; Horizon or more when it stays clear that long.
    float FirstContact(glm::vec3 position, glm::vec3 velocity, float radius) const;

private:
    // A box foreseen at each step of the look ahead, from now on.
    struct ForeseenBox {
        std::vector<ColliderShape> Steps;
    };

    std::vector<ForeseenBox> _boxes;
};

// Whether a circle on the ground (heights not compared) touches the box as it lies there.
bool TouchesOnGround(const ColliderShape& box, glm::vec3 centre, float radius);

} // namespace roomfall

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
// Where no gap comes (hazards too close together to stand between), it runs for it after a while
// of waiting, taking a hit rather than standing for ever.
class HazardAvoidance {
public:
    // How far ahead it looks, in seconds, and in what steps.
    static constexpr float Horizon = 0.7f;
    static constexpr float LookStep = 0.05f;
    // Hazards farther than this play no part.
    static constexpr float Reach = 14.0f;
    // Room kept between the character's side and a beam.
    static constexpr float Margin = 0.3f;
    // After this many frames of waiting it goes the wanted way for BoldFrames frames, come what may.
    static constexpr int PatienceFrames = 240;
    static constexpr int BoldFrames = 40;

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
    // Where to head for on the way to `target` so as to pass the turning hazards by their side:
    // a point beside the first turning hazard whose sweep the straight way would cross, on the
    // side the character already leans to; `target` itself when the way is clear.
    glm::vec3 Detour(glm::vec3 position, glm::vec3 target, float radius) const;
    // The way to go for a character at `position` of `radius` that wants to walk along `wanted`
    // at `speed`; walls (layer 0) end a side way early.
    Step Choose(PhysicsWorld* physics, glm::vec3 position, glm::vec3 wanted, float speed, float radius);

    // Seconds until a character walking from `position` at `velocity` first touches one of the
    // foreseen boxes; Horizon or more when it stays clear that long.
    float FirstContact(glm::vec3 position, glm::vec3 velocity, float radius) const;

private:
    // The way to go this frame, patience aside.
    Step Weigh(PhysicsWorld* physics, glm::vec3 position, glm::vec3 wanted, float speed, float radius) const;

    // The ground a turning hazard's boxes sweep: a disc about the turning part.
    struct Sweep {
        glm::vec3 Centre{0.0f};
        float Radius = 0.0f;
    };

    // A box foreseen at each step of the look ahead, from now on.
    struct ForeseenBox {
        std::vector<ColliderShape> Steps;
    };

    std::vector<ForeseenBox> _boxes;
    std::vector<Sweep> _sweeps;
    int _waitedFrames = 0;
    int _boldFramesLeft = 0;
};

// Whether a circle on the ground (heights not compared) touches the box as it lies there.
bool TouchesOnGround(const ColliderShape& box, glm::vec3 centre, float radius);

} // namespace roomfall

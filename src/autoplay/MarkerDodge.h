#pragma once

#include "platform/scene/Ref.h"

#include <glm/vec3.hpp>
#include <optional>
#include <string>
#include <vector>

namespace roomfall {

class GameObject;
class NavigationWorld;
class PhysicsWorld;
class PlayerController;
class Scene;

// A missile's landing as the autopilot sees it on the ground: the middle of the outline ring and
// how far the blast there reaches, the ring's radius.
struct MarkerSighting {
    glm::vec3 Position{0.0f};
    float Radius = 0.0f;
};

// How the autopilot keeps out of the rocket boss's landings, as a person does who sees the ring on
// the ground where a missile is coming down: it walks out of any ring it stands in, by the way
// that leaves every ring soonest, and turns a walk that would take it into a ring aside by as
// little as keeps it out. The rings are the outlines the boss's missiles lay at the scene's root
// while they fly; the character's own width counts, since a blast reaching its side hurts it. A
// ring is heeded only once it has been on the ground for a person's reaction time.
class MarkerDodge {
public:
    static constexpr int Directions = 16;
    // A step whose end is scored.
    static constexpr float StepLength = 1.0f;
    // Rings are kept this far beyond their edge.
    static constexpr float Margin = 0.35f;
    // Ground farther than this from the mesh is off it.
    static constexpr float MeshTolerance = 0.3f;
    // Frames from a ring's appearing to the character's answer to it.
    static constexpr int ReactionFrames = 8;

    // Looks at the landings in play, and at the character's width.
    void See(const Scene& scene, const PlayerController& player);
    const std::vector<MarkerSighting>& Markers() const { return _markers; }

    // The way out when the character at `position` stands within reach of a landing; nullopt when
    // it stands clear.
    std::optional<glm::vec3> Escape(const Scene& scene, glm::vec3 position) const;
    // `wanted`, or the direction nearest to it whose step stays clear, when its own step would end
    // within reach of a landing.
    glm::vec3 Avoid(const Scene& scene, glm::vec3 position, glm::vec3 wanted) const;

    // How deep the point lies within the landings' reach, summed over them; 0 when clear.
    float Danger(glm::vec3 point) const;

private:
    // Whether a step from `position` along `direction` stays on the mesh and short of walls.
    bool IsOpen(const NavigationWorld* navigation, PhysicsWorld* physics, glm::vec3 position,
                glm::vec3 direction) const;

    struct SeenOutline {
        Ref<GameObject> Outline;
        int Frames = 0;
    };

    std::vector<MarkerSighting> _markers;
    std::vector<std::string> _outlineNames;
    // The rings on the ground, with the frames each has been seen for.
    std::vector<SeenOutline> _seen;
    float _bodyRadius = 0.0f;
};

} // namespace roomfall

#pragma once

#include <glm/vec3.hpp>
#include <optional>
#include <span>

namespace roomfall {

class NavigationWorld;
class Random;

// How the autopilot moves in a fight. The gun aims and fires by itself at the nearest enemy in
// range, and the character keeps facing its target while a drag walks it sideways, so the
// autopilot keeps moving: away from enemies that come too close, toward the nearest one while it
// is out of range, and otherwise round it, changing the way round now and then, which also
// spoils the aim of the enemies that shoot. Directions that would leave the navigation mesh are
// turned until one stays on it.
class EnemyKiting {
public:
    // Closer than this share of the gun's range, the autopilot backs away.
    static constexpr float TooCloseShare = 0.55f;
    // Farther than this share, it closes in.
    static constexpr float TooFarShare = 0.85f;
    // Enemies this near count toward the way away from the crowd.
    static constexpr float CrowdDistance = 6.0f;
    // The way round the target is drawn again after this many frames at most.
    static constexpr int CircleFrames = 100;
    // How far ahead a direction must stay on the mesh.
    static constexpr float LookAhead = 1.2f;

    explicit EnemyKiting(Random& random) : _random(random) {}

    // The ground direction to walk this frame, standing at `player`, with the enemies alive at
    // `enemies` (not empty) and the gun reaching `range`; `approach` is the way to walk toward
    // the nearest enemy along the mesh.
    glm::vec3 Direction(const NavigationWorld* navigation, glm::vec3 player,
                        std::span<const glm::vec3> enemies, float range, glm::vec3 approach);

    // The nearest of `enemies` to `player`.
    static glm::vec3 Nearest(glm::vec3 player, std::span<const glm::vec3> enemies);

private:
    // `wanted`, or the nearest turn of it that stays on the mesh; the turns try the side the
    // autopilot circles toward first.
    glm::vec3 OnMesh(const NavigationWorld* navigation, glm::vec3 player, glm::vec3 wanted) const;

    Random& _random;
    float _circleSign = 1.0f;
    int _circleFramesLeft = 0;
};

} // namespace roomfall

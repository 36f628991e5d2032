#pragma once

#include <glm/vec3.hpp>
#include <optional>
#include <span>

namespace roomfall {

class NavigationWorld;
class PhysicsWorld;
class Random;

// An enemy as the autopilot sees it: where it stands and how far its attack reaches.
struct EnemySighting {
    glm::vec3 Position{0.0f};
    float Reach = 0.0f;
    // The damage a second it deals while the character stands in its reach.
    float Threat = 0.0f;
    // It blasts when it dies, wherever it is killed: it is kept off even while the gun fires at it.
    bool Blasts = false;
};

// An enemy shot in flight: where it is and the ground direction it flies.
struct ShotSighting {
    glm::vec3 Position{0.0f};
    glm::vec3 Direction{0.0f};
};

// How the autopilot moves in a fight. The gun aims and fires by itself at the nearest enemy in
// range, and the character keeps facing its target while a drag walks it sideways, so the
// autopilot keeps moving, and picks each frame among a ring of ground directions the one that
// scores best: a step that stays on the navigation mesh with open ground ahead, clear of walls,
// crates and locked door leaves (no dead ends and corners); that ends out of the enemies' reach,
// each weighed by the damage it deals a second (all but the weak runners walk slower than the
// character), an exploding enemy's reach being its blast's, since it blasts where it is shot
// dead; that keeps the nearest enemy inside the gun's range but the shooters at its edge, beyond
// their own reach; that crosses the shooters' lines of fire rather than running along them and
// steps out of the path of a shot about to hit; that stays near the point held in the room, if
// any, its middle, so that there is room all round, and against strikers circles it on a ring, as
// a person kites slower enemies round an arena rather than backing into a wall; and that goes on
// the way the last step went, round the nearest enemy one way for a while.
class EnemyKiting {
public:
    static constexpr int Directions = 16;
    // How far ahead the ground is looked at, and in what steps.
    static constexpr float LookAhead = 3.0f;
    static constexpr float LookStep = 0.5f;
    // Solid things in the way are looked for at this height, and kept this far off.
    static constexpr float SolidHeight = 0.5f;
    static constexpr float BodyRadius = 0.4f;
    // The step whose end is scored.
    static constexpr float StepLength = 1.0f;
    // The nearest enemy is kept within this share of the gun's range.
    static constexpr float KeepShare = 0.92f;
    // Strikers are kept this much beyond their reach.
    static constexpr float ReachMargin = 1.5f;
    // Shots flying this close past the character, within this many seconds, are stepped out of.
    static constexpr float ShotDanger = 1.1f;
    static constexpr float ShotWarning = 0.6f;
    static constexpr float ShotSpeed = 20.0f;
    // The way round the enemies is drawn again after this many frames at most.
    static constexpr int CircleFrames = 120;

    explicit EnemyKiting(Random& random) : _random(random) {}

    // The ground direction to walk this frame, standing at `player`, with `enemies` alive (not
    // empty) and the gun reaching `range`; `home` is the point to stay near, if any. Without a
    // navigation mesh or physics world all ground counts as open.
    glm::vec3 Direction(const NavigationWorld* navigation, PhysicsWorld* physics, glm::vec3 player,
                        std::span<const EnemySighting> enemies, std::span<const ShotSighting> shots,
                        float range, std::optional<glm::vec3> home);

    // The nearest of `enemies` to `player`.
    static const EnemySighting& Nearest(glm::vec3 player, std::span<const EnemySighting> enemies);

private:
    // The way round the ring about `home` that outruns a pack of strikers, its weight the share of
    // the danger they make; it turns round when the nearest enemy stands close ahead on it.
    glm::vec3 Orbit(glm::vec3 player, glm::vec3 home, std::span<const EnemySighting> enemies,
                    glm::vec3 toNearest, float nearestDistance);

    Random& _random;
    glm::vec3 _last{0.0f};
    float _circleSign = 1.0f;
    int _circleFramesLeft = 0;
    float _orbitSign = 1.0f;
};

} // namespace roomfall

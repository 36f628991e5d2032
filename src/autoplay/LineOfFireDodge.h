#pragma once

#include "autoplay/EnemyKiting.h"

#include <glm/vec3.hpp>
#include <optional>
#include <span>
#include <vector>

namespace roomfall {

class PhysicsWorld;
class Scene;

// A turret as the autopilot sees it: where it stands, where its muzzle points, whether it is
// firing (a loaded magazine: it tracks the character), how fast its bullets fly and where the
// blocks stand that stop them.
struct TurretSighting {
    glm::vec3 Position{0.0f};
    glm::vec3 Muzzle{0.0f};
    // The muzzle's ground direction.
    glm::vec3 Aim{0.0f, 0.0f, 1.0f};
    bool Firing = false;
    float BulletSpeed = 10.0f;
    std::vector<glm::vec3> Blocks;
};

// How the autopilot walks against a gatling turret, as a person does: while the turret fires it
// keeps circling it at the gun's reach, always on, the way it is already going, so that the rotor
// trailing behind keeps firing where the character was; it turns round only where a wall or a
// block stands in the way, and steps out of the path of a bullet about to hit. Hurt badly, it
// waits out the magazine behind the block nearest to it, in the block's shadow from the turret,
// and comes out to shoot in the reload. While the turret reloads, or without one, the walk is
// the one planned.
class LineOfFireDodge {
public:
    // The ring about the turret is kept within this share of the gun's range.
    static constexpr float KeepShare = 0.8f;
    // Below this share of full health the character hides while the turret fires.
    static constexpr float CoverHealthShare = 0.35f;
    // A bullet passing this close within this many seconds is stepped out of.
    static constexpr float BulletDanger = 1.0f;
    static constexpr float BulletWarning = 0.5f;
    // The character stands this far behind a block's middle, away from the turret.
    static constexpr float CoverDepth = 1.3f;
    // A step with a solid thing nearer than this ahead turns the way round.
    static constexpr float BlockedAhead = 1.2f;

    // The first turret of the scene whose fight is on, with its bullets in flight; nothing
    // without one.
    std::optional<TurretSighting> See(const Scene& scene, std::vector<ShotSighting>& bullets) const;

    // The ground direction to walk instead of `planned`, standing at `player` with
    // `healthShare` of full health and the gun reaching `range`. Zero: stand where it is.
    glm::vec3 Steer(PhysicsWorld* physics, glm::vec3 player, float healthShare, glm::vec3 planned,
                    float range, const TurretSighting& turret, std::span<const ShotSighting> bullets);
    // The same for whatever turret the scene holds, with `health` left; the most health seen so far
    // counts as full.
    glm::vec3 Steer(const Scene& scene, glm::vec3 player, float health, glm::vec3 planned, float range);

private:
    // The way round the turret, away from its line of fire, with a pull to the ring.
    glm::vec3 Circle(PhysicsWorld* physics, glm::vec3 player, float range, const TurretSighting& turret);
    // Toward the shadow of the nearest block; zero once in it; nothing without blocks.
    std::optional<glm::vec3> TakeCover(PhysicsWorld* physics, glm::vec3 player, const TurretSighting& turret);

    float _side = 1.0f;
    float _fullHealth = 0.0f;
    int _turnFramesLeft = 0;
    std::vector<ShotSighting> _bullets;
};

} // namespace roomfall

#include "autoplay/EnemyKiting.h"

#include "platform/math/VectorMath.h"
#include "platform/navigation/NavigationWorld.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/random/Random.h"
#include "vocabulary/SceneContract.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <glm/geometric.hpp>
#include <numbers>

namespace roomfall {

namespace {

// Walls, crates and door leaves lie on the default layer.
constexpr std::uint32_t SolidMask = Layers::DefaultMask;
// A point of the walk counts as on the mesh when the mesh lies this close beside it.
constexpr float MeshTolerance = 0.3f;
// Enemies nearer than this press on a step even outside their reach.
constexpr float CrowdDistance = 2.5f;
// Enemies reaching no farther than this strike in melee; the others shoot.
constexpr float MeleeReach = 2.5f;
// Shooters this far beyond their reach can still fire at the character.
constexpr float ShotMargin = 1.0f;
// Shooters are kept this far beyond their reach.
constexpr float ShotReachMargin = 1.2f;
// An enemy's threat weighs in fully this far inside the distance it is kept at.
constexpr float ThreatRamp = 1.5f;
constexpr float ThreatWeight = 1.0f;
constexpr float RadialWeight = 1.5f;
constexpr float CrowdWeight = 1.0f;
constexpr float KeepWeight = 0.8f;
constexpr float OpenWeight = 2.0f;
constexpr float HomeWeight = 2.0f;
// Within this distance of home there is no pull.
constexpr float HomeFreeDistance = 2.0f;
constexpr float SameWayWeight = 2.0f;
constexpr float CircleWeight = 0.8f;
constexpr float DodgeWeight = 4.0f;
// The ring round the held point, and how strongly the strikers make the walk keep to it.
constexpr float OrbitRadius = 4.5f;
constexpr float OrbitWeight = 4.0f;
// The way round the ring turns when the nearest enemy is this close and this much ahead on it.
constexpr float OrbitTurnDistance = 3.0f;
constexpr float OrbitTurnAhead = 0.7f;
// A direction with less open ground ahead than this is a wall.
constexpr float BlockedLength = 0.9f;
constexpr float BlockedPenalty = 100.0f;

// How far the ground stays open along the direction, up to the look-ahead: on the mesh, in look
// steps, and short of the first solid thing in the way (walls, and locked door leaves, which the
// mesh runs through).
float OpenLength(const NavigationWorld* navigation, PhysicsWorld* physics, glm::vec3 player,
                 glm::vec3 direction) {
    float open = EnemyKiting::LookAhead;
    if (navigation) {
        open = 0.0f;
        for (float ahead = EnemyKiting::LookStep; ahead <= EnemyKiting::LookAhead + 1e-4f;
             ahead += EnemyKiting::LookStep) {
            const glm::vec3 point = player + ahead * direction;
            const auto onMesh = navigation->SamplePosition(point, 1.0f);
            if (!onMesh || GroundDistance(*onMesh, point) > MeshTolerance) {
                break;
            }
            open = ahead;
        }
    }
    if (physics && open > 0.0f) {
        const glm::vec3 from = player + glm::vec3(0.0f, EnemyKiting::SolidHeight, 0.0f);
        if (const auto hit = physics->Raycast(from, direction, open + EnemyKiting::BodyRadius, SolidMask)) {
            open = std::max(0.0f, hit->Distance - EnemyKiting::BodyRadius);
        }
    }
    return open;
}

// Whether the enemy has to walk up to the character to hurt it: strikers and bombers.
bool IsStriker(const EnemySighting& enemy) {
    return enemy.Reach <= MeleeReach || enemy.Blasts;
}

// The way out of the paths of the shots about to hit, the more urgent the sooner; a shot flying
// straight at the character is stepped out of to the side the walk circles.
glm::vec3 DodgeWay(glm::vec3 player, std::span<const ShotSighting> shots, float circleSign) {
    glm::vec3 dodge(0.0f);
    for (const ShotSighting& shot : shots) {
        glm::vec3 toPlayer = player - shot.Position;
        toPlayer.y = 0.0f;
        const float along = glm::dot(toPlayer, shot.Direction);
        const glm::vec3 across = toPlayer - along * shot.Direction;
        const float miss = glm::length(across);
        const float seconds = along / EnemyKiting::ShotSpeed;
        if (along <= 0.0f || seconds > EnemyKiting::ShotWarning || miss > EnemyKiting::ShotDanger) {
            continue;
        }
        const glm::vec3 side =
            miss > 1e-3f ? across / miss : circleSign * glm::vec3(-shot.Direction.z, 0.0f, shot.Direction.x);
        dodge += side * (1.0f - seconds / EnemyKiting::ShotWarning);
    }
    return dodge;
}

// Takes off a direction's score what one enemy makes of the step along it, which ends at `end`
// with open ground ahead up to `far`: its crowding, its reach now and a little later, and for a
// shooter in range a walk along its line of fire.
void TakeEnemyToll(float& score, const EnemySighting& enemy, glm::vec3 player, glm::vec3 direction,
                   glm::vec3 end, glm::vec3 far) {
    const float distance = GroundDistance(end, enemy.Position);
    const float crowd = std::max(0.0f, CrowdDistance - distance);
    score -= CrowdWeight * crowd * crowd;
    // Out of every enemy's reach, the more the more it deals: most walk slower than the
    // character. A striker is given more room: its blow lands a moment after it starts.
    const bool melee = IsStriker(enemy);
    const float keepOff = enemy.Reach + (melee ? EnemyKiting::ReachMargin : ShotReachMargin);
    const float inside = std::clamp((keepOff - distance) / ThreatRamp, 0.0f, 1.0f);
    const float insideLater =
        std::clamp((keepOff - GroundDistance(far, enemy.Position)) / ThreatRamp, 0.0f, 1.0f);
    score -= ThreatWeight * enemy.Threat * (inside + 0.5f * insideLater);
    if (!melee && GroundDistance(player, enemy.Position) < enemy.Reach + ShotMargin) {
        // Across a shooter's line of fire: its shot flies to where the character stood.
        glm::vec3 toEnemy = enemy.Position - player;
        toEnemy.y = 0.0f;
        const float length = glm::length(toEnemy);
        if (length > 1e-4f) {
            score -= RadialWeight * std::abs(glm::dot(direction, toEnemy / length));
        }
    }
}

} // namespace

glm::vec3 EnemyKiting::Orbit(glm::vec3 player, glm::vec3 home, std::span<const EnemySighting> enemies,
                             glm::vec3 toNearest, float nearestDistance) {
    glm::vec3 out = player - home;
    out.y = 0.0f;
    const float distance = glm::length(out);
    if (distance < 1e-3f) {
        return glm::vec3(0.0f);
    }
    out /= distance;
    // An enemy close ahead on the ring turns the way round.
    if (nearestDistance < OrbitTurnDistance &&
        glm::dot(toNearest, _orbitSign * glm::vec3(-out.z, 0.0f, out.x)) > OrbitTurnAhead) {
        _orbitSign = -_orbitSign;
    }
    const glm::vec3 along = _orbitSign * glm::vec3(-out.z, 0.0f, out.x);
    const float correction = std::clamp((OrbitRadius - distance) / OrbitRadius, -1.0f, 1.0f);
    // Shooters are not outrun on a ring: it weighs in as far as the strikers make the danger.
    float strikers = 0.0f;
    float all = 0.0f;
    for (const EnemySighting& enemy : enemies) {
        all += enemy.Threat;
        if (IsStriker(enemy)) {
            strikers += enemy.Threat;
        }
    }
    const float share = all > 0.0f ? strikers / all : 0.0f;
    return share * (along + correction * out);
}

const EnemySighting& EnemyKiting::Nearest(glm::vec3 player, std::span<const EnemySighting> enemies) {
    return *std::min_element(
        enemies.begin(), enemies.end(), [&](const EnemySighting& a, const EnemySighting& b) {
            return GroundDistance(a.Position, player) < GroundDistance(b.Position, player);
        });
}

glm::vec3 EnemyKiting::Direction(const NavigationWorld* navigation, PhysicsWorld* physics, glm::vec3 player,
                                 std::span<const EnemySighting> enemies, std::span<const ShotSighting> shots,
                                 float range, std::optional<glm::vec3> home) {
    if (--_circleFramesLeft <= 0) {
        _circleSign = _random.Range(0, 2) == 0 ? 1.0f : -1.0f;
        _circleFramesLeft = _random.Range(CircleFrames / 2, CircleFrames + 1);
    }
    const glm::vec3 nearest = Nearest(player, enemies).Position;
    glm::vec3 toNearest = nearest - player;
    toNearest.y = 0.0f;
    const float nearestDistance = glm::length(toNearest);
    toNearest = nearestDistance > 1e-4f ? toNearest / nearestDistance : glm::vec3(0.0f, 0.0f, 1.0f);
    const glm::vec3 around = _circleSign * glm::vec3(-toNearest.z, 0.0f, toNearest.x);
    const float keep = KeepShare * range;

    const glm::vec3 dodge = DodgeWay(player, shots, _circleSign);

    const glm::vec3 orbit =
        home ? Orbit(player, *home, enemies, toNearest, nearestDistance) : glm::vec3(0.0f);

    glm::vec3 best(0.0f);
    float bestScore = 0.0f;
    for (int index = 0; index < Directions; ++index) {
        const float angle = 2.0f * std::numbers::pi_v<float> * static_cast<float>(index) / Directions;
        const glm::vec3 direction(std::sin(angle), 0.0f, std::cos(angle));
        const float open = OpenLength(navigation, physics, player, direction);
        const glm::vec3 end = player + std::min(open, StepLength) * direction;
        const glm::vec3 far = player + std::min(open, LookAhead) * direction;
        float score = OpenWeight * open / LookAhead;
        if (open < BlockedLength) {
            score -= BlockedPenalty;
        }
        for (const EnemySighting& enemy : enemies) {
            TakeEnemyToll(score, enemy, player, direction, end, far);
        }
        score -= KeepWeight * std::max(0.0f, GroundDistance(end, nearest) - keep);
        score += OrbitWeight * glm::dot(direction, orbit);
        if (home) {
            score -= HomeWeight * std::max(0.0f, GroundDistance(end, *home) - HomeFreeDistance);
        }
        score += SameWayWeight * glm::dot(direction, _last) + CircleWeight * glm::dot(direction, around) +
                 DodgeWeight * glm::dot(direction, dodge);
        if (index == 0 || score > bestScore) {
            best = direction;
            bestScore = score;
        }
    }
    _last = best;
    return best;
}

} // namespace roomfall

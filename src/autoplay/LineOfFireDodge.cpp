#include "autoplay/LineOfFireDodge.h"

#include "enemies/BossGatling.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/Scene.h"
#include "vocabulary/SceneContract.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <glm/geometric.hpp>

namespace roomfall {

namespace {

// Walls and the arena's blocks lie on the default layer, the turret's own body on the enemy layer.
constexpr std::uint32_t SolidMask = Layers::DefaultMask | Layers::EnemyMask;
constexpr float SolidHeight = 0.5f;
constexpr float LookRadius = 0.35f;
// The character's radius beyond the look's.
constexpr float BodyMargin = 0.15f;
// The ring is pulled back to over this distance.
constexpr float RingSlack = 1.5f;
constexpr float DodgeWeight = 2.0f;
// Nearer than this to its line of fire, the side the character stands on is not told apart.
constexpr float SideDeadZone = 0.15f;
// After turning round at a wall the way round is kept this many frames, whatever the line does.
constexpr int TurnFrames = 40;
// The turns off the way round tried, in degrees, in order, when something solid stands on it:
// positive turns are outward. A way is open when nothing stands on it this far ahead.
constexpr float Swerves[] = {0.0f, 20.0f, -20.0f, 40.0f, -40.0f, 60.0f, 80.0f};
constexpr float PassAhead = 2.0f;
// Within this of the spot behind a block the character is in cover.
constexpr float CoverReached = 0.4f;

glm::vec3 Flat(glm::vec3 vector) {
    return {vector.x, 0.0f, vector.z};
}

glm::vec3 Normalized(glm::vec3 vector, glm::vec3 fallback) {
    const float length = glm::length(vector);
    return length > 1e-4f ? vector / length : fallback;
}

// The left of a ground direction.
glm::vec3 Across(glm::vec3 direction) {
    return {-direction.z, 0.0f, direction.x};
}

// How far the character can walk along the ground direction before it meets something solid,
// looking no farther than `ahead`; without physics the way is open. The look is a sphere a little
// thinner than the character, so that a corner beside the way counts while a wall the character
// stands against does not close every way.
float OpenAhead(PhysicsWorld* physics, glm::vec3 player, glm::vec3 direction, float ahead) {
    if (!physics) {
        return ahead;
    }
    const glm::vec3 from = player + glm::vec3(0.0f, SolidHeight, 0.0f);
    const auto hit = physics->SphereCast(from, LookRadius, direction, ahead + BodyMargin, SolidMask);
    return hit ? std::max(0.0f, hit->Distance - BodyMargin) : ahead;
}

} // namespace

std::optional<TurretSighting> LineOfFireDodge::See(const Scene& scene,
                                                   std::vector<ShotSighting>& bullets) const {
    bullets.clear();
    const BossGatling* found = nullptr;
    scene.ForEachObjectOfType<BossGatling>([&](const BossGatling& boss) {
        if (!found && boss.IsActive() && boss.ShotPoint()) {
            found = &boss;
        }
    });
    if (!found) {
        return std::nullopt;
    }
    TurretSighting turret;
    turret.Position = found->GetTransform().Position();
    const Transform& muzzle = found->ShotPoint()->GetTransform();
    turret.Muzzle = muzzle.Position();
    turret.Aim = Normalized(Flat(muzzle.Forward()), turret.Aim);
    turret.Firing = found->IsReadyFire();
    turret.BulletSpeed = found->Velocity();
    for (const Ref<GameObject>& block : found->Blocks()) {
        if (block && block->ActiveInHierarchy()) {
            turret.Blocks.push_back(block->GetTransform().Position());
        }
    }
    // Bullets fly as copies of the turret's bullet at the scene's root.
    if (const GameObject* model = found->BulletPrefab()) {
        for (const auto& root : scene.Roots()) {
            if (root->ActiveSelf() && root->Name() == model->Name()) {
                const glm::vec3 direction = Flat(root->GetTransform().Forward());
                if (glm::length(direction) > 1e-4f) {
                    bullets.push_back({root->GetTransform().Position(), glm::normalize(direction)});
                }
            }
        }
    }
    return turret;
}

glm::vec3 LineOfFireDodge::Steer(const Scene& scene, glm::vec3 player, float health, glm::vec3 planned,
                                 float range) {
    _fullHealth = std::max(_fullHealth, health);
    const std::optional<TurretSighting> turret = See(scene, _bullets);
    if (!turret || _fullHealth <= 0.0f) {
        return planned;
    }
    return Steer(scene.GetSystem<PhysicsWorld>(), player, health / _fullHealth, planned, range, *turret,
                 _bullets);
}

glm::vec3 LineOfFireDodge::Steer(PhysicsWorld* physics, glm::vec3 player, float healthShare,
                                 glm::vec3 planned, float range, const TurretSighting& turret,
                                 std::span<const ShotSighting> bullets) {
    // The way out of the paths of the bullets about to hit, the more urgent the sooner.
    glm::vec3 dodge(0.0f);
    for (const ShotSighting& bullet : bullets) {
        const glm::vec3 toPlayer = Flat(player - bullet.Position);
        const float along = glm::dot(toPlayer, bullet.Direction);
        const glm::vec3 across = toPlayer - along * bullet.Direction;
        const float miss = glm::length(across);
        const float seconds = along / std::max(turret.BulletSpeed, 1e-3f);
        if (along > 0.0f && seconds <= BulletWarning && miss <= BulletDanger) {
            dodge += Normalized(across, _side * Across(bullet.Direction)) * (1.0f - seconds / BulletWarning);
        }
    }
    if (!turret.Firing && glm::length(dodge) < 1e-4f) {
        return planned;
    }
    if (turret.Firing && healthShare < CoverHealthShare) {
        if (const std::optional<glm::vec3> cover = TakeCover(physics, player, turret)) {
            return *cover;
        }
    }
    if (!turret.Firing) {
        return Normalized(planned + DodgeWeight * dodge, planned);
    }
    return Normalized(Circle(physics, player, range, turret) + DodgeWeight * dodge, planned);
}

glm::vec3 LineOfFireDodge::Circle(PhysicsWorld* physics, glm::vec3 player, float range,
                                  const TurretSighting& turret) {
    const glm::vec3 out = Normalized(Flat(player - turret.Position), -turret.Aim);
    const float distance = glm::length(Flat(player - turret.Position));
    // Away from the line of fire: the rotor trails the character, so this is the way it goes.
    const float side = glm::dot(Flat(player - turret.Muzzle), Across(turret.Aim));
    if (_turnFramesLeft > 0) {
        --_turnFramesLeft;
    } else if (std::abs(side) > SideDeadZone) {
        _side = side > 0.0f ? 1.0f : -1.0f;
    }
    const float correction = std::clamp((KeepShare * range - distance) / RingSlack, -1.0f, 1.0f);
    const glm::vec3 along = Normalized(_side * Across(out) + correction * out, out);
    // A block or a wall on the way round is passed on the side that turns off it least, outward
    // first, where the gun still reaches; only where no way is open does the way round turn.
    const glm::vec3 outward = glm::dot(Across(along), out) >= 0.0f ? Across(along) : -Across(along);
    for (const float degrees : Swerves) {
        const float turn = glm::radians(degrees);
        const glm::vec3 direction = std::cos(turn) * along + std::sin(turn) * outward;
        if (OpenAhead(physics, player, direction, PassAhead) >= PassAhead) {
            return direction;
        }
    }
    _side = -_side;
    _turnFramesLeft = TurnFrames;
    return Normalized(_side * Across(out) + correction * out, out);
}

std::optional<glm::vec3> LineOfFireDodge::TakeCover(PhysicsWorld* physics, glm::vec3 player,
                                                    const TurretSighting& turret) {
    if (turret.Blocks.empty()) {
        return std::nullopt;
    }
    const glm::vec3 block =
        *std::min_element(turret.Blocks.begin(), turret.Blocks.end(), [&](glm::vec3 a, glm::vec3 b) {
            return glm::length(Flat(a - player)) < glm::length(Flat(b - player));
        });
    const glm::vec3 away = Normalized(Flat(block - turret.Position), -turret.Aim);
    const glm::vec3 spot = Flat(block) + CoverDepth * away;
    const glm::vec3 toSpot = Flat(spot - player);
    const float distance = glm::length(toSpot);
    if (distance < CoverReached) {
        return glm::vec3(0.0f);
    }
    // A long walk to cover under fire costs more than it saves: only a block close by is used.
    if (distance > CoverReach) {
        return std::nullopt;
    }
    const glm::vec3 direction = toSpot / distance;
    if (OpenAhead(physics, player, direction, std::min(distance, BlockedAhead)) >=
        std::min(distance, BlockedAhead)) {
        return direction;
    }
    // The block itself is in the way: round it on the side with more room.
    const glm::vec3 left = Across(direction);
    const float leftOpen = OpenAhead(physics, player, left, BlockedAhead);
    const float rightOpen = OpenAhead(physics, player, -left, BlockedAhead);
    return leftOpen >= rightOpen ? left : -left;
}

} // namespace roomfall

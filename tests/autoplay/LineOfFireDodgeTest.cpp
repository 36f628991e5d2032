#include "autoplay/LineOfFireDodge.h"

#include "platform/math/Rotation.h"
#include "platform/physics/PhysicsFixture.h"
#include "platform/scene/CaseName.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace roomfall {
namespace {

constexpr float Range = 6.0f;
const glm::vec3 Planned(0.0f, 0.0f, 1.0f);

// A turret at (0, 0, 10) pointing its muzzle, 2.85 ahead of it, at `target`.
TurretSighting TurretAimingAt(glm::vec3 target, bool firing = true) {
    TurretSighting turret;
    turret.Position = {0.0f, 0.0f, 10.0f};
    turret.Aim = glm::normalize(glm::vec3(target.x, 0.0f, target.z - 10.0f));
    turret.Muzzle = turret.Position + 2.85f * turret.Aim;
    turret.Firing = firing;
    return turret;
}

struct SteerCase {
    std::string Name;
    glm::vec3 Player;
    // Where the muzzle points.
    glm::vec3 Aim;
    bool Firing;
    std::vector<ShotSighting> Bullets;
    // The step is expected to head this way, within 45 degrees.
    glm::vec3 Toward;
};

void PrintTo(const SteerCase& c, std::ostream* out) {
    *out << c.Name;
}

class LineOfFireSteerTest : public ::testing::TestWithParam<SteerCase> {};

TEST_P(LineOfFireSteerTest, TheStepLeavesTheLineOfFire) {
    const SteerCase& c = GetParam();
    LineOfFireDodge dodge;
    const glm::vec3 step =
        dodge.Steer(nullptr, c.Player, 1.0f, Planned, Range, TurretAimingAt(c.Aim, c.Firing), c.Bullets);
    EXPECT_GT(glm::dot(step, glm::normalize(c.Toward)), 0.7f) << "step (" << step.x << ", " << step.z << ")";
}

INSTANTIATE_TEST_SUITE_P(
    Lines, LineOfFireSteerTest,
    ::testing::Values(
        // The character 5 in front of the turret, within the gun's reach of it.
        SteerCase{
            "GoesOnTowardPlusXWithTheLineTrailingAtMinusX", {0.5f, 0, 5}, {-0.5f, 0, 5}, true, {}, {1, 0, 0}},
        SteerCase{"GoesOnTowardMinusXWithTheLineTrailingAtPlusX",
                  {-0.5f, 0, 5},
                  {0.5f, 0, 5},
                  true,
                  {},
                  {-1, 0, 0}},
        SteerCase{
            "ClosesInWhenOutOfTheGunsReachWhileCircling", {0.5f, 0, 1}, {-0.5f, 0, 1}, true, {}, {1, 0, 1}},
        SteerCase{"BacksOffWhenRightUnderTheMuzzle", {0.5f, 0, 7}, {-0.5f, 0, 7}, true, {}, {1, 0, -1}},
        SteerCase{"WalksAsPlannedWhileTheTurretReloads", {0.5f, 0, 5}, {-0.5f, 0, 5}, false, {}, Planned},
        SteerCase{"StepsOutOfABulletStillInFlightDuringTheReload",
                  {0.3f, 0, 5},
                  {0, 0, 5},
                  false,
                  {{{0, 0, 6.5f}, {0, 0, -1}}},
                  {1, 0, 0}}),
    CaseName{});

// The character circles the turret on open ground while the turret's rotor follows it as the
// boss's does (a 0.15 share of the remaining turn a frame) and fires every 0.1 s bullets that fly
// straight at 10 a second: walking round, the trailing line of fire rarely catches the character.
TEST(LineOfFireChaseTest, CirclingTheTurretOutrunsItsTrailingLineOfFire) {
    constexpr float Frame = 1.0f / 40.0f;
    constexpr float CharacterSpeed = 3.5f;
    constexpr float BulletSpeed = 10.0f;
    constexpr float HitDistance = 0.7f;
    constexpr int Seconds = 10;

    struct Outcome {
        int Fired = 0;
        int Hits = 0;
    };
    auto run = [&](bool dodging) {
        LineOfFireDodge dodge;
        TurretSighting turret = TurretAimingAt({0.0f, 0.0f, 5.0f});
        glm::vec3 player(1.0f, 0.0f, 5.0f);
        glm::quat rotor = LookRotation(turret.Aim);
        std::vector<ShotSighting> bullets;
        Outcome outcome;
        for (int frame = 0; frame < Seconds * 40; ++frame) {
            const glm::vec3 toPlayer(player.x - turret.Position.x, 0.0f, player.z - turret.Position.z);
            rotor = Slerp(rotor, LookRotation(toPlayer), 0.15f);
            turret.Aim = rotor * glm::vec3(0.0f, 0.0f, 1.0f);
            turret.Muzzle = turret.Position + 2.85f * turret.Aim;
            if (frame % 4 == 0) {
                bullets.push_back({turret.Muzzle, turret.Aim});
                ++outcome.Fired;
            }
            const glm::vec3 step =
                dodging ? dodge.Steer(nullptr, player, 1.0f, glm::vec3(0.0f), Range, turret, bullets)
                        : glm::vec3(0.0f);
            player += step * CharacterSpeed * Frame;
            for (ShotSighting& bullet : bullets) {
                bullet.Position += bullet.Direction * BulletSpeed * Frame;
            }
            const auto hit = [&](const ShotSighting& bullet) {
                return glm::length(glm::vec2(bullet.Position.x - player.x, bullet.Position.z - player.z)) <
                       HitDistance;
            };
            outcome.Hits += static_cast<int>(std::count_if(bullets.begin(), bullets.end(), hit));
            std::erase_if(bullets, [&](const ShotSighting& bullet) {
                return hit(bullet) || glm::length(bullet.Position - turret.Position) > 20.0f;
            });
            EXPECT_LT(glm::length(player - turret.Position), Range + 0.5f) << "kept within the gun's reach";
        }
        return outcome;
    };

    const Outcome still = run(false);
    const Outcome circling = run(true);
    EXPECT_GT(still.Hits, still.Fired * 9 / 10) << "a character standing still takes the magazine";
    EXPECT_LT(circling.Hits, circling.Fired / 10);
}

class LineOfFireWallTest : public PhysicsFixture {};

TEST_F(LineOfFireWallTest, AWallOnTheWayRoundTurnsItRoundAndTheNewWayIsKept) {
    // Going on toward +x, away from the line, the character meets a wall 1 unit ahead.
    AddBox("Wall", {1.6f, 1.0f, 5.0f}, {0.2f, 2.0f, 4.0f});
    LineOfFireDodge dodge;
    const glm::vec3 player(0.5f, 0.0f, 5.0f);
    const TurretSighting trailing = TurretAimingAt({-0.5f, 0.0f, 5.0f});

    const glm::vec3 step = dodge.Steer(&World(), player, 1.0f, Planned, Range, trailing, {});
    EXPECT_LT(step.x, -0.7f) << "turned round at the wall";

    // Out of the wall's reach the line still trails at -x; the new way round is kept a while.
    const glm::vec3 next = dodge.Steer(&World(), {0.2f, 0.0f, 5.0f}, 1.0f, Planned, Range, trailing, {});
    EXPECT_LT(next.x, -0.7f);
}

TEST_F(LineOfFireWallTest, HurtBadlyItHidesBehindTheNearestBlockWhileTheTurretFires) {
    AddBox("Block", {2.0f, 0.8f, 6.0f}, {2.4f, 1.6f, 0.7f});
    LineOfFireDodge dodge;
    TurretSighting turret = TurretAimingAt({0.0f, 0.0f, 4.0f});
    turret.Blocks = {{2.0f, 0.0f, 6.0f}, {-3.0f, 0.0f, 2.0f}};
    // The shadow of the block from the turret lies 1.3 behind its middle.
    const glm::vec3 shadow = glm::vec3(2.0f, 0.0f, 6.0f) +
                             LineOfFireDodge::CoverDepth * glm::normalize(glm::vec3(2.0f, 0.0f, -4.0f));

    const glm::vec3 player(0.0f, 0.0f, 4.0f);
    const glm::vec3 toCover = dodge.Steer(&World(), player, 0.2f, Planned, Range, turret, {});
    EXPECT_GT(glm::dot(toCover, glm::normalize(shadow - player)), 0.9f);

    EXPECT_EQ(dodge.Steer(&World(), shadow, 0.2f, Planned, Range, turret, {}), glm::vec3(0.0f))
        << "waits there";

    turret.Firing = false;
    EXPECT_EQ(dodge.Steer(&World(), shadow, 0.2f, Planned, Range, turret, {}), Planned)
        << "out to shoot in the reload";
}

} // namespace
} // namespace roomfall

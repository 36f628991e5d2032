/*
 * Checks how the player picks an enemy to aim at and how the targeting range follows the gun. The
 * table-driven cases start the arena, place enemies and walls, run one frame and compare the name
 * of the chosen target. The later tests use the same arena directly: one moves the enemy out of
 * reach, one sets the radius by hand and one switches the gun.
 */
#include "player/TargetSystem.h"

#include "platform/animation/Animator.h"
#include "platform/physics/Collider.h"
#include "platform/scene/CaseName.h"
#include "platform/scene/GameObject.h"
#include "player/PlayerArena.h"
#include "player/PlayerController.h"
#include "vocabulary/SavedProgress.h"
#include "vocabulary/WeaponData.h"

#include <gtest/gtest.h>

namespace roomfall {
namespace {

struct Placed {
    std::string Name;
    glm::vec3 Position;
};

struct Wall {
    glm::vec3 Centre;
    glm::vec3 Size;
    int Layer;
};

struct TargetCase {
    std::string Name;
    // Created in this order, which is the order the overlap query lists them in.
    std::vector<Placed> Enemies;
    std::vector<Wall> Walls;
    std::string Expected;
};

// GoogleTest finds this overload by argument type and prints a failing case by its name instead of
// dumping the bytes of the struct.
void PrintTo(const TargetCase& c, std::ostream* out) {
    *out << c.Name;
}

class TargetChoiceTest : public PlayerArenaTest, public ::testing::WithParamInterface<TargetCase> {};

// The player stands at the origin; the equipped gun's range is 6.
TEST_P(TargetChoiceTest, TakesTheNearestUnobstructedCandidate) {
    const TargetCase& c = GetParam();
    StartArena();
    // The distances in the table are chosen around this range (5 is inside, 7 is outside), so a
    // different gun range ends the case here instead of failing it with a misleading target.
    ASSERT_FLOAT_EQ(Targets().Range(), 6.0f);
    for (const Placed& enemy : c.Enemies) {
        AddEnemy(enemy.Name, enemy.Position);
    }
    for (std::size_t index = 0; index < c.Walls.size(); ++index) {
        AddWall("Wall" + std::to_string(index), c.Walls[index].Centre, c.Walls[index].Size,
                c.Walls[index].Layer);
    }
    StepFrames(1);
    const Collider* target = Player().Target();
    // No target is compared as an empty name, which is how the table spells a case where nobody
    // may be chosen.
    EXPECT_EQ(target ? target->Owner().Name() : "", c.Expected);
}

// A wall across +z at z = 1.5 that the rising ray toward a target straight ahead meets, reaching
// from the ground up to `height`.
Wall WallAhead(float height, int layer = 0) {
    // Centring the wall at half its height puts its foot at y = 0. The depth of 0.2 makes it span
    // z from 1.4 to 1.6, between the player and an enemy at z = 2.5.
    return {{0.0f, height / 2.0f, 1.5f}, {4.0f, height, 0.2f}, layer};
}

// In NearestWins the distances are 4, 3 and 3.5, so B is taken although A is listed first. The two
// tie cases swap the listing order, which shows that order decides and not name or side. In the
// blocked case the nearest enemy is hidden and Free, at 4, has a clear line, yet no target is
// expected: the choice does not fall through to the next nearest.
INSTANTIATE_TEST_SUITE_P(
    Candidates, TargetChoiceTest,
    ::testing::Values(
        TargetCase{"NothingInRange", {{"Far", {0, 0, 7}}}, {}, ""},
        TargetCase{"OneInRange", {{"Far", {0, 0, 7}}, {"Near", {0, 0, 5}}}, {}, "Near"},
        TargetCase{"NearestWins", {{"A", {0, 0, 4}}, {"B", {3, 0, 0}}, {"C", {0, 0, -3.5f}}}, {}, "B"},
        TargetCase{"TieGoesToTheFirstListed", {{"A", {2, 0, 0}}, {"B", {-2, 0, 0}}}, {}, "A"},
        TargetCase{"TieGoesToTheFirstListedEitherWay", {{"B", {-2, 0, 0}}, {"A", {2, 0, 0}}}, {}, "B"},
        TargetCase{
            "AWallOnTheRayDropsTheTarget", {{"Near", {0, 0, 2.5f}}, {"Free", {4, 0, 0}}}, {WallAhead(4)}, ""},
        TargetCase{"ALowWallIsAimedOver", {{"Near", {0, 0, 2.5f}}}, {WallAhead(0.9f)}, "Near"},
        TargetCase{"OnlyLayerZeroObstructs", {{"Near", {0, 0, 2.5f}}}, {WallAhead(4, 8)}, "Near"}),
    CaseName{});

TEST_F(PlayerArenaTest, LosingEveryCandidateStopsFiring) {
    StartArena();
    GameObject& enemy = AddEnemy("Enemy", {0.0f, 0.0f, 3.0f});
    StepFrames(1);
    ASSERT_TRUE(Anim().GetBool("Aiming"));
    // From 3 to 8 units away, past the range of 6, with no other enemy to take over.
    enemy.GetTransform().SetPosition({0.0f, 0.0f, 8.0f});
    StepFrames(1);
    EXPECT_EQ(Player().Target(), nullptr);
    EXPECT_FALSE(Anim().GetBool("Aiming"));
}

TEST_F(PlayerArenaTest, TheRadiusScalesTheRangeCircle) {
    StartArena();
    // The circle's scale in the scene stands for radius 1; the shadow after it keeps its own.
    const glm::vec3 unit(2.0f, 0.004f, 2.0f);
    const Transform& circle = Object("Player/RangeCircle").GetTransform();
    EXPECT_EQ(circle.LocalScale(), unit * Targets().Range());
    EXPECT_EQ(Object("Player/Shadow").GetTransform().LocalScale(), glm::vec3(1.3f, 0.005f, 1.3f));
    // Multiplying by 1, 2 or 4 is exact in floating point, so the scales can be compared with
    // plain equality.
    for (float radius : {1.0f, 2.0f, 4.0f}) {
        Targets().UpdateRadius(radius);
        EXPECT_EQ(circle.LocalScale(), unit * radius) << radius;
        EXPECT_FLOAT_EQ(Targets().Range(), radius);
    }
}

TEST_F(PlayerArenaTest, AGunChangeSetsTheRadiusToItsLevelledRange) {
    StartArena();
    // The level is stored before the switch, because the switch is what brings the new range to
    // the targeting.
    Store().SetInt(WeaponLevelKey(0), 5);
    Player().SwitchWeapon(0);
    EXPECT_FLOAT_EQ(Targets().Range(), Gun().GetModifedRange(Store()));
    // Without this the test would also pass if the stored level had no effect on the range.
    EXPECT_GT(Targets().Range(), Gun().Range);
}

} // namespace
} // namespace roomfall

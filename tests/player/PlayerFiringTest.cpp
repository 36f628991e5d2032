/*
 * Checks when the player fires by itself: how far ahead a target must be, how a granted shot
 * survives the loss of its target, and how an empty magazine holds fire. Enemies are placed in the
 * arena and frames are stepped. Shots are counted through the animator's "Shot" trigger, and the
 * shot interval is measured rather than assumed.
 */
#include "platform/animation/Animator.h"
#include "platform/physics/SphereCollider.h"
#include "platform/scene/CaseName.h"
#include "player/PlayerArena.h"
#include "player/PlayerController.h"
#include "player/WeaponSystem.h"
#include "vocabulary/WeaponData.h"

#include <gtest/gtest.h>

namespace roomfall {
namespace {

struct AheadCase {
    std::string Name;
    glm::vec3 Target;
    bool Fires;
};

void PrintTo(const AheadCase& c, std::ostream* out) {
    *out << c.Name;
}

class PlayerFireAheadTest : public PlayerArenaTest, public ::testing::WithParamInterface<AheadCase> {};

// The player faces +z and nothing turns it: without a drag it keeps its heading.
TEST_P(PlayerFireAheadTest, FiresOnlyAtATargetMoreThanTheThresholdAhead) {
    const AheadCase& c = GetParam();
    StartArena();
    AddEnemy("Enemy", c.Target);
    StepFrames(1);
    ASSERT_NE(Player().Target(), nullptr) << "targeting runs before the firing decision of the frame";
    EXPECT_EQ(Anim().GetBool("Aiming"), c.Fires);
}

// What counts is the distance along the heading, here z, and it must exceed 0.95. The target at
// (5, 0, 1) is almost 79 degrees to the side and still fires because its z is 1, while z = 0.9 at
// the same side distance does not.
INSTANTIATE_TEST_SUITE_P(Targets, PlayerFireAheadTest,
                         ::testing::Values(AheadCase{"ExactlyAtTheThreshold", {0.0f, 0.0f, 0.95f}, false},
                                           AheadCase{"JustBeyondIt", {0.0f, 0.0f, 0.96f}, true},
                                           AheadCase{"FarAtAWideAngle", {5.0f, 0.0f, 1.0f}, true},
                                           AheadCase{
                                               "FarAtAWideAngleButTooLittleAhead", {5.0f, 0.0f, 0.9f}, false},
                                           AheadCase{"Behind", {0.0f, 0.0f, -3.0f}, false}),
                         CaseName{});

class PlayerShotTest : public PlayerArenaTest {
protected:
    int Shots() { return Anim().TriggerCount("Shot"); }

    // Steps until the shot count reaches `count`; returns the frames stepped.
    int StepUntilShots(int count) {
        // StepUntil returns -1 at the limit and may return 0 when the count is already reached;
        // the check below reports both.
        const int frames = StepUntil([&] { return Shots() >= count; }, 200);
        EXPECT_GT(frames, 0) << "no shot " << count;
        return frames;
    }
};

TEST_F(PlayerShotTest, AShotGrantedAsTheTargetIsLostIsStillFired) {
    StartArena();
    GameObject& enemy = AddEnemy("Enemy", {0.0f, 0.0f, 3.0f});
    StepUntilShots(1);
    const int interval = StepUntilShots(2);
    ASSERT_GT(interval, 1);
    // Stops one frame short of the third shot, so that the next frame is the one that grants it.
    StepFrames(interval - 1);
    ASSERT_EQ(Shots(), 2);

    // The cadence grants the third shot in the frame whose targeting loses the enemy.
    enemy.GetComponent<SphereCollider>()->SetEnabled(false);
    StepFrames(1);
    EXPECT_EQ(Player().Target(), nullptr);
    EXPECT_FALSE(Anim().GetBool("Aiming"));
    EXPECT_EQ(Shots(), 3);
    // Ammo counts the rounds fired, not those left: three shots make it 3.
    EXPECT_EQ(Gun().Ammo, 3);

    // Three intervals would be time for about three more shots if firing went on.
    StepFrames(3 * interval);
    EXPECT_EQ(Shots(), 3) << "firing stopped with the target";
}

TEST_F(PlayerShotTest, AnEmptyMagazineShowsTheReloadAndHoldsFireUntilItEnds) {
    StartArena();
    // One round short of a full count, so the first shot empties the magazine.
    Gun().Ammo = Gun().AmmoMax - 1;
    AddEnemy("Enemy", {0.0f, 0.0f, 3.0f});
    StepUntilShots(1);
    ASSERT_TRUE(Player().GetWeaponSystem()->IsReload());

    StepFrames(1);
    EXPECT_TRUE(Anim().GetBool("Reload"));
    EXPECT_FLOAT_EQ(Anim().GetFloat("ReloadSpeed"), 1.0f / Gun().ReloadTime);
    // Frames last 0.025 s, so a reload of 2 s would take 80 of them. With the frame stepped above,
    // the next step reaches one frame before the end, and the two after it pass the end.
    const int reloadFrames = static_cast<int>(Gun().ReloadTime / 0.025f);
    StepFrames(reloadFrames - 2);
    EXPECT_EQ(Shots(), 1) << "no shot while reloading";
    EXPECT_TRUE(Player().GetWeaponSystem()->IsReload());

    StepFrames(2);
    EXPECT_FALSE(Player().GetWeaponSystem()->IsReload());
    EXPECT_FALSE(Anim().GetBool("Reload"));
    StepUntilShots(2);
    EXPECT_EQ(Gun().Ammo, 1) << "the new magazine is full";
}

} // namespace
} // namespace roomfall

/*
 * Plays the gatling turret against a player who stands still, from the opening reload through
 * firing and landing bullets to the turret's death. A test starts the arena, tunes the turret's
 * fields and then calls Fight, which gives one ranked room to both the room and the boss. Tuning
 * has to come before Fight, because activation scales the fields in place. After that the tests
 * step frames and watch the bar, the barrel, the player's health and the bullets and impacts,
 * which are root objects of the scene and are switched off for reuse.
 */
#include "enemies/BossGatling.h"

#include "enemies/EnemyController.h"
#include "level/RoomController.h"
#include "platform/math/Rotation.h"
#include "platform/physics/BoxCollider.h"
#include "platform/scene/CaseName.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Slider.h"
#include "player/PlayerArena.h"
#include "player/PlayerController.h"
#include "vocabulary/RoomData.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <functional>
#include <gtest/gtest.h>
#include <string>

namespace roomfall {
namespace {

using nlohmann::json;

// The angle between a rotation's forward direction and the ground plane, in degrees.
float PitchDegrees(glm::quat rotation) {
    // The height of a unit forward vector is the sine of its pitch, so a y of −0.5 gives −30°. The
    // clamp keeps a value that rounding pushed just past 1 from making asin return NaN.
    const glm::vec3 forward = rotation * glm::vec3(0.0f, 0.0f, 1.0f);
    return glm::degrees(std::asin(std::clamp(forward.y, -1.0f, 1.0f)));
}

// The player standing still at the origin, facing +z, and in front of it the game's gatling boss
// in a room of its own, 9 units away and turned toward the player: out of the reach of the
// player's gun, so that only the boss's rules play. The boss has been first activated; each test
// tunes it and starts the fight.
class BossGatlingTest : public PlayerArenaTest {
protected:
    // Has to match the z of the holder in the scene text below, as the tracking test works out the
    // direction to the player from it.
    static constexpr float BossDistance = 9.0f;

    // `edit` may add objects to the arena before the boss room is appended to it.
    void StartArenaWithBoss(const std::function<void(json& scene)>& edit = {}) {
        StartArena([&](json& scene) {
            if (edit) {
                edit(scene);
            }
            // Assigning the list replaces the components the arena's canvas had, rather than
            // adding to them.
            ArenaObject(scene, "Canvas")["components"] =
                json::array({{{"type", "UiRect"}}, {{"type", "GameCanvas"}}});
            scene["objects"].push_back(json::parse(R"({
              "name": "Room",
              "components": [{"type": "RoomController"}, {"type": "EnemyController"}],
              "children": [{
                "name": "Holder",
                "position": [0, 0, 9],
                "rotation": [0, 180, 0],
                "components": [{"type": "TemplateInstance", "_template": "BossGatling"}]
              }]
            })"));
        });
        // The enemy controller is set up before the first frame, and that frame completes the
        // boss's first activation, which comes before a fight in each test.
        Object("Room").GetComponent<EnemyController>()->Init();
        StepFrames(1);
    }

    BossGatling& Boss() { return *Object("Room/Holder/BossGatling").GetComponent<BossGatling>(); }
    RoomController& Room() { return *Object("Room").GetComponent<RoomController>(); }

    // A fresh boss beside the first, as the content sets it, first activated.
    BossGatling& AnotherBoss() {
        // The copy takes over the first boss's present state, so that one must be neither tuned
        // nor fought before. A copy of a boss already in a fight would start from scaled values
        // and be scaled a second time.
        GameObject& copy = GetScene().Instantiate(Boss().Owner(), &Object("Room/Holder"));
        StepFrames(1);
        return *copy.GetComponent<BossGatling>();
    }

    // Reaches a field of the turret through the type registry by its name and returns a reference,
    // so the tests can both set it before the fight and read the scaled value afterwards. T has to
    // be the field's own type.
    template <class T> static T& Tuning(BossGatling& boss, const char* field) {
        const TypeInfo* type = boss.GetScene().Registry().Find("BossGatling");
        return type->FindField(field)->Of<T>(boss);
    }

    // The room's kind at `rank`, as the fork hands it over, given to the room and the boss.
    void Fight(BossGatling& boss, int rank = 1) {
        RoomData& data = _roomKinds.emplace_back();
        data.Rank = rank;
        Room().Init(data);
        boss.ActivateBoss(data);
    }

    // Counts active roots, so a copy that is switched off and waiting for reuse is left out.
    // Bullets and Impacts therefore give what is in flight or on show at the moment.
    int CountRoots(const std::string& name) {
        int count = 0;
        for (const auto& root : GetScene().Roots()) {
            count += root->Name() == name && root->ActiveSelf() ? 1 : 0;
        }
        return count;
    }
    int Bullets() { return CountRoots("BossBullet"); }
    int Impacts() { return CountRoots("BossImpact"); }

    // Steps until the magazine is loaded and then `extra` frames more.
    void StepUntilFiring(BossGatling& boss, int extra = 0) {
        // A failed ASSERT leaves this helper but not the test that called it. The limit of 400
        // frames is 10 seconds at 0.025 s a frame, well beyond the three-second reload.
        ASSERT_GT(StepUntil([&] { return boss.IsReadyFire(); }, 400), 0);
        StepFrames(extra);
    }

    // Puts the muzzle just in front of the player, pointing at it, so that the next bullet meets
    // the player's side (the capsule's front at z = 0.5) at its first step.
    void MuzzleAtThePlayer() {
        Object("Room/Holder/BossGatling/Rotor/Barrel/Muzzle")
            .GetTransform()
            .SetPositionAndRotation({0.0f, 1.2f, 0.75f}, LookRotation({0.0f, 0.0f, -1.0f}));
    }

    // Counts from the player's full health of 100, so it is the total taken since the start of the
    // test.
    float Damage() { return 100.0f - Player().Health(); }

private:
    // A deque, so that rooms handed to earlier bosses stay where they are when another is
    // appended.
    std::deque<RoomData> _roomKinds;
};

// One row of the rank table: the turret's values as the scene sets them, followed by what
// activation should turn them into. Base health, damage and velocity are the same in each row, so
// only their results are listed.
struct RankCase {
    std::string Name;
    int Rank;
    // Scene values.
    float FireRate;
    float ReloadTime;
    int Ammo;
    // From here on the values are those expected after activation.
    float Health;
    float Damage;
    float Velocity;
    float ScaledFireRate;
    int ScaledAmmo;
    float ScaledReload;
};

TEST_F(BossGatlingTest, TheRoomsRankScalesTheTurretWithFloorsOnTheIntervalAndTheReload) {
    StartArenaWithBoss();
    // With n = rank − 1, health, damage and velocity are multiplied by 1 + 0.1n, the magazine by 1
    // + 0.05n, and the shot interval and reload by 1 − 0.05n, with floors of 0.1 s and 1 s. Rank 5
    // turns an interval of 0.2 into 0.16, but 0.1 would become 0.08 and is raised to 0.1. Half
    // shots go to the even number: 10 × 1.05 = 10.5 gives 10, and 30 × 1.05 = 31.5 gives 32.
    for (const RankCase& c : {
             RankCase{"RankOneKeepsTheValues", 1, 0.1f, 3.0f, 50, 500.0f, 10.0f, 10.0f, 0.1f, 50, 3.0f},
             RankCase{"RankOneStillRaisesToTheFloors", 1, 0.04f, 0.5f, 50, 500.0f, 10.0f, 10.0f, 0.1f, 50,
                      1.0f},
             RankCase{"RankFive", 5, 0.1f, 3.0f, 50, 700.0f, 14.0f, 14.0f, 0.1f, 60, 2.4f},
             RankCase{"RankFiveAboveTheFloor", 5, 0.2f, 3.0f, 50, 700.0f, 14.0f, 14.0f, 0.16f, 60, 2.4f},
             RankCase{"RankEleven", 11, 0.1f, 3.0f, 50, 1000.0f, 20.0f, 20.0f, 0.1f, 75, 1.5f},
             RankCase{"RankTwentyOneReachesTheReloadFloor", 21, 0.1f, 3.0f, 50, 1500.0f, 30.0f, 30.0f, 0.1f,
                      100, 1.0f},
             RankCase{"AHalfShotRoundsDownToEven", 2, 0.1f, 3.0f, 10, 550.0f, 11.0f, 11.0f, 0.1f, 10, 2.85f},
             RankCase{"AHalfShotRoundsUpToEven", 2, 0.1f, 3.0f, 30, 550.0f, 11.0f, 11.0f, 0.1f, 32, 2.85f},
         }) {
        SCOPED_TRACE(c.Name);
        BossGatling& boss = AnotherBoss();
        // The turret's own defaults for the rest.
        Tuning<float>(boss, "_damage") = 10.0f;
        Tuning<float>(boss, "_velocity") = 10.0f;
        Tuning<float>(boss, "_fireRate") = c.FireRate;
        Tuning<float>(boss, "_reloadTime") = c.ReloadTime;
        Tuning<int>(boss, "_ammo") = c.Ammo;

        Fight(boss, c.Rank);

        EXPECT_FLOAT_EQ(boss.HP(), c.Health);
        EXPECT_FLOAT_EQ(Tuning<float>(boss, "_damage"), c.Damage);
        EXPECT_FLOAT_EQ(boss.Velocity(), c.Velocity);
        EXPECT_FLOAT_EQ(boss.FireRate(), c.ScaledFireRate);
        EXPECT_EQ(Tuning<int>(boss, "_ammo"), c.ScaledAmmo);
        EXPECT_FLOAT_EQ(Tuning<float>(boss, "_reloadTime"), c.ScaledReload);
        ASSERT_NE(boss.ProgressBar(), nullptr);
        // The bar measures the magazine, so its maximum is the scaled number of shots and not the
        // one from the scene.
        EXPECT_FLOAT_EQ(boss.ProgressBar()->MaxValue(), static_cast<float>(c.ScaledAmmo));
        GetScene().Destroy(boss.Owner());
    }
}

TEST_F(BossGatlingTest, TheFightOpensWithAReloadThatRefillsTheBarAndSlidesTheBlocks) {
    StartArenaWithBoss();
    BossGatling& boss = Boss();
    std::vector<GameObject*> blocks = {&Object("Room/Holder/BossGatling/BlockRail0/Block"),
                                       &Object("Room/Holder/BossGatling/BlockRail1/Block")};
    std::vector<glm::vec3> starts;
    for (const GameObject* block : blocks) {
        starts.push_back(block->GetTransform().LocalPosition());
    }
    Fight(boss);
    const double start = GetScene().GetTime().Now();
    const Slider& bar = *boss.ProgressBar();
    EXPECT_FALSE(boss.IsReadyFire());

    // A negative time means that the event has not happened yet, so only the first frame with a
    // full bar is recorded.
    double full = -1.0;
    double firstShot = -1.0;
    std::vector<glm::vec3> atOneSecond(blocks.size());
    // The window is half a frame to either side, so at 0.025 s a frame no more than one frame
    // matches a given moment and each check runs at most once.
    auto near = [&](double elapsed, double at) { return std::abs(elapsed - at) < 0.0125; };
    StepUntil(
        [&] {
            const double elapsed = GetScene().GetTime().Now() - start;
            if (full < 0.0 && bar.Value() >= 50.0f) {
                full = elapsed;
            }
            if (near(elapsed, 1.35)) {
                EXPECT_NEAR(bar.Value(), 25.0f, 0.5f) << "half the bar at half of 90 % of the reload";
            }
            for (std::size_t index = 0; index < blocks.size(); ++index) {
                const glm::vec3 now = blocks[index]->GetTransform().LocalPosition();
                if (near(elapsed, 1.0)) {
                    atOneSecond[index] = now;
                }
                // A block slides 1 unit a second until it rests at its place.
                if (near(elapsed, 2.0) && std::abs(atOneSecond[index].x - starts[index].x) < 0.97f) {
                    // A block that covered less than 0.97 units in the first second must already
                    // have arrived, so it may not move during the next one. One that was still
                    // sliding has covered a full unit.
                    EXPECT_EQ(now, atOneSecond[index]) << "block " << index << " came to rest";
                } else if (near(elapsed, 2.0)) {
                    EXPECT_NEAR(std::abs(atOneSecond[index].x - starts[index].x), 1.0f, 0.03f)
                        << "block " << index;
                }
                // The blocks slide along their local x axis alone.
                EXPECT_FLOAT_EQ(now.y, 0.0f);
                EXPECT_FLOAT_EQ(now.z, 0.0f);
            }
            // The first bullet ends the watch. It comes at about 3.1 s, after the moments checked
            // above.
            if (Bullets() > 0) {
                firstShot = elapsed;
                return true;
            }
            return false;
        },
        400);
    // The bar fills in 0.9 × 3 = 2.7 s, ahead of the end of the reload, and the first shot follows
    // at 3 + 0.1 = 3.1 s.
    EXPECT_NEAR(full, 2.7, 0.03) << "the bar is full after 90 % of the reload";
    EXPECT_NEAR(firstShot, 3.1, 0.03) << "the first shot comes one interval after the reload";
    for (const GameObject* block : blocks) {
        EXPECT_LE(std::abs(block->GetTransform().LocalPosition().x), BossGatling::BlockRange);
    }
}

TEST_F(BossGatlingTest, TheBarrelDroopsWhileReloadingAndIsHeldLevelWithTheMuzzleSpinningWhileFiring) {
    StartArenaWithBoss();
    BossGatling& boss = Boss();
    const GameObject& barrel = Object("Room/Holder/BossGatling/Rotor/Barrel");
    EXPECT_NEAR(PitchDegrees(barrel.GetTransform().LocalRotation()), -30.0f, 1.0f)
        << "drooping before the fight";
    Fight(boss);
    const glm::quat muzzleAtRest = boss.ShotPoint()->GetTransform().LocalRotation();
    // One second into a reload of three, so the turret is still loading.
    StepFrames(40);
    EXPECT_NEAR(PitchDegrees(barrel.GetTransform().LocalRotation()), -30.0f, 1.0f);
    EXPECT_EQ(boss.ShotPoint()->GetTransform().LocalRotation(), muzzleAtRest) << "still while reloading";

    StepUntilFiring(boss, 2);
    // Level is measured against the ground and so in world space, while the droop above is
    // measured relative to the rotor.
    EXPECT_NEAR(PitchDegrees(barrel.GetTransform().Rotation()), 0.0f, 1.0f) << "level while firing";
    const glm::quat before = boss.ShotPoint()->GetTransform().LocalRotation();
    StepFrames(1);
    // 0.025 s × 10000 / 0.1 = 2500°, a turn of 340° (or −20°) about the muzzle's own axis.
    const glm::quat turn = glm::inverse(before) * boss.ShotPoint()->GetTransform().LocalRotation();
    EXPECT_NEAR(AngleDegrees(turn, glm::quat(1.0f, 0.0f, 0.0f, 0.0f)), 20.0f, 0.5f);
    // The same turn can be described about either direction of the axis, so the sign of z does not
    // matter.
    EXPECT_NEAR(std::abs(glm::axis(turn).z), 1.0f, 1e-3f);

    // The player steps aside in the middle of a magazine, and the turret gets one second to turn
    // after it while still firing.
    PlayerObject().GetTransform().SetPosition({4.0f, 0.0f, 0.0f});
    StepFrames(40);
    const glm::vec3 toPlayer = glm::normalize(glm::vec3(4.0f, 0.0f, -BossDistance));
    const glm::vec3 aim = boss.ShotPoint()->GetTransform().Forward();
    // The aim is flattened to the ground first, so that only the heading counts. A dot product of
    // 0.999 allows an error of about 2.5°.
    EXPECT_GT(glm::dot(glm::normalize(glm::vec3(aim.x, 0.0f, aim.z)), toPlayer), 0.999f)
        << "the rotor tracks";
}

// Says whether the slab's collider is created before or after the player's, which fixes the order
// in which the two are reported.
enum class Cover { None, MadeBeforeThePlayer, MadeAfterThePlayer };

struct CoverCase {
    std::string Name;
    Cover Slab;
    // Whether the bullet is expected to reach the player's health.
    bool Hurts;
};

// GoogleTest finds this function by argument lookup and prints the case's name in its messages
// instead of raw bytes.
void PrintTo(const CoverCase& c, std::ostream* out) {
    *out << c.Name;
}

class BossBulletCoverTest : public BossGatlingTest, public ::testing::WithParamInterface<CoverCase> {};

// A thin wall stands just in front of the player, so that a bullet's first step overlaps both: the
// collider made first is reported first.
TEST_P(BossBulletCoverTest, TheFirstColliderReportedDecidesWhetherTheBulletHurts) {
    const CoverCase& c = GetParam();
    const json slab = json::parse(R"({"name": "Slab", "position": [0, 1, 0.57],
                                      "components": [{"type": "BoxCollider", "_size": [2, 2, 0.1]}]})");
    StartArenaWithBoss([&](json& scene) {
        if (c.Slab == Cover::MadeBeforeThePlayer) {
            // Objects are created in the order of the scene's list, so a slab at its front gets
            // its collider before the player does. The other case adds the wall once the arena is
            // already running.
            scene["objects"].insert(scene["objects"].begin(), slab);
        }
    });
    if (c.Slab == Cover::MadeAfterThePlayer) {
        AddWall("Slab", {0.0f, 1.0f, 0.57f}, {2.0f, 2.0f, 0.1f});
    }
    BossGatling& boss = Boss();
    Tuning<int>(boss, "_ammo") = 1;
    Fight(boss);
    // The first shot comes 0.1 s, or four frames, after loading. One frame past it the muzzle can
    // still be moved in time for that shot, which then starts at z = 0.75 with the slab, from 0.52
    // to 0.62, between it and the player.
    StepUntilFiring(boss, 1);
    MuzzleAtThePlayer();

    ASSERT_GT(StepUntil([&] { return Impacts() > 0; }, 20), 0);

    // The first reported collider uses up the bullet, so even when it overlaps both there is one
    // impact and at most one hit.
    EXPECT_EQ(Impacts(), 1);
    EXPECT_EQ(Bullets(), 0);
    // Read after activation, so it is the scaled damage that a bullet really carries.
    const float bullet = Tuning<float>(boss, "_damage");
    EXPECT_FLOAT_EQ(Damage(), c.Hurts ? bullet : 0.0f);
    EXPECT_FLOAT_EQ(boss.DamageToPlayer(), c.Hurts ? bullet : 0.0f);
}

INSTANTIATE_TEST_SUITE_P(
    Slabs, BossBulletCoverTest,
    ::testing::Values(CoverCase{"NothingInTheWay", Cover::None, true},
                      CoverCase{"AWallReportedBeforeThePlayer", Cover::MadeBeforeThePlayer, false},
                      CoverCase{"AWallReportedAfterThePlayer", Cover::MadeAfterThePlayer, true}),
    CaseName{});

TEST_F(BossGatlingTest, AMagazineIsSpentWhenABulletLandsWithItsCountReached) {
    StartArenaWithBoss();
    BossGatling& boss = Boss();
    Tuning<int>(boss, "_ammo") = 3;
    Fight(boss);
    StepUntilFiring(boss);

    int shots = 0;
    const int frames = StepUntil(
        [&] {
            if (Impacts() > 0) {
                return true;
            }
            // The count of shots fired goes back to zero when the reload starts, so the last value
            // before the landing is kept here.
            shots = boss.AmmoCurrent();
            if (shots >= 3) {
                // The count runs past the three shots of the magazine, but the bar does not go
                // below zero.
                EXPECT_FLOAT_EQ(boss.ProgressBar()->Value(), 0.0f) << "the bar sits empty past the magazine";
            }
            EXPECT_TRUE(boss.IsReadyFire()) << "no reload before a bullet lands";
            return false;
        },
        200);
    ASSERT_GT(frames, 0);
    // The first bullet flies about 5.5 units at 10 a second while shots come every 0.1 s.
    EXPECT_GE(shots, 5) << "shots go on until the first bullet lands";
    EXPECT_FALSE(boss.IsReadyFire()) << "the landing of the first bullet starts the reload";
    EXPECT_EQ(boss.AmmoCurrent(), 0);
    // The landed bullet is gone and no shot is fired in the landing frame, so the rest of the
    // magazine is still in the air.
    EXPECT_EQ(Bullets(), shots - 1);

    StepUntil([&] { return Bullets() == 0; }, 100);
    const float bullet = Tuning<float>(boss, "_damage");
    EXPECT_FLOAT_EQ(Damage(), shots * bullet) << "every shot of the magazine hits the still player";
    // One second of a three-second reload, long enough to notice a stray shot and too short for
    // the next magazine.
    StepFrames(40);
    EXPECT_FLOAT_EQ(Damage(), shots * bullet) << "nothing is fired while reloading";
}

TEST_F(BossGatlingTest, BulletsAndImpactsAreMadeOnlyWhileEveryCopyIsInUse) {
    StartArenaWithBoss();
    BossGatling& boss = Boss();
    Tuning<int>(boss, "_ammo") = 3;
    Fight(boss);
    StepUntilFiring(boss);
    int mostBullets = 0;
    int mostImpacts = 0;
    // 1200 frames are 30 seconds, enough for several short magazines, so later shots have idle
    // copies to take.
    for (int frame = 0; frame < 1200; ++frame) {
        StepFrames(1);
        mostBullets = std::max(mostBullets, Bullets());
        mostImpacts = std::max(mostImpacts, Impacts());
    }
    // Unlike CountRoots this includes inactive copies, so it gives the number of objects ever made
    // as long as none is destroyed.
    auto copies = [&](const std::string& name) {
        int count = 0;
        for (const auto& root : GetScene().Roots()) {
            count += root->Name() == name ? 1 : 0;
        }
        return count;
    };
    const float bullet = Tuning<float>(boss, "_damage");
    // Makes sure that reuse really took place: with fewer hits than the peak, the comparison below
    // would prove nothing.
    ASSERT_GT(Damage() / bullet, static_cast<float>(mostBullets))
        << "more bullets hit than ever flew at once";
    // If a copy were made while another lay idle, the total would exceed the largest number seen
    // in use at once.
    EXPECT_EQ(copies("BossBullet"), mostBullets);
    EXPECT_EQ(copies("BossImpact"), mostImpacts);
}

TEST_F(BossGatlingTest, KilledMidMagazineTheBulletsVanishAndNoReloadFollows) {
    StartArenaWithBoss();
    BossGatling& boss = Boss();
    Fight(boss);
    StepUntilFiring(boss);
    // Stops while at least three bullets are flying and none has landed, so the death falls within
    // the magazine and before a reload can begin.
    ASSERT_GT(StepUntil([&] { return Bullets() >= 3; }, 40), 0);
    ASSERT_EQ(Impacts(), 0);

    EXPECT_TRUE(boss.GetDamage(1.0e6f, false));
    StepFrames(1);

    EXPECT_EQ(Bullets(), 0) << "bullets in flight vanish at the next physics tick";
    EXPECT_EQ(Impacts(), 0) << "and make no impact";
    // Six seconds, twice the reload time, so a reload begun by mistake would have finished and led
    // to new shots.
    StepFrames(240);
    EXPECT_EQ(Bullets(), 0) << "nothing more is fired";
    EXPECT_FALSE(boss.IsInvoking("ReloadDone"));
    // The flag stays set because the death starts no reload that would clear it, so being ready
    // does not mean that the turret fires.
    EXPECT_TRUE(boss.IsReadyFire());
    EXPECT_FLOAT_EQ(Damage(), 0.0f);
    const GameObject& barrel = Object("Room/Holder/BossGatling/Rotor/Barrel");
    EXPECT_NEAR(PitchDegrees(barrel.GetTransform().LocalRotation()), -30.0f, 3.0f)
        << "the dead barrel droops";
}

TEST_F(BossGatlingTest, AReloadDoneAfterTheDeathOnlySetsTheFlags) {
    StartArenaWithBoss();
    BossGatling& boss = Boss();
    Fight(boss);
    // One second into the opening reload, so the kill comes while ReloadDone is still pending.
    StepFrames(40);
    const glm::quat muzzleAtRest = boss.ShotPoint()->GetTransform().LocalRotation();

    EXPECT_TRUE(boss.GetDamage(1.0e6f, false));
    // Together with the 40 frames above this makes 5 seconds, past the end of the reload at 3.
    // ReloadDone still runs and marks the turret ready, but it schedules no Fire for a dead boss.
    StepFrames(160);

    EXPECT_TRUE(boss.IsReadyFire());
    EXPECT_FALSE(boss.IsInvoking("Fire"));
    EXPECT_EQ(Bullets(), 0);
    EXPECT_EQ(boss.ShotPoint()->GetTransform().LocalRotation(), muzzleAtRest)
        << "a dead turret's muzzle is still";
}

} // namespace
} // namespace roomfall

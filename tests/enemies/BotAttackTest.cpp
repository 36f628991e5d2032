#include "enemies/EnemyArena.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/SilentAudioBackend.h"
#include "platform/physics/BoxCollider.h"
#include "platform/scene/Scene.h"
#include "vocabulary/SceneContract.h"

#include <gmock/gmock.h>

namespace roomfall {
namespace {

using ::testing::ElementsAre;
using ::testing::Field;
using ::testing::FloatEq;
using ::testing::IsEmpty;
using ::testing::SizeIs;

class BotAttackTest : public EnemyArena {
protected:
    // A melee kind with the record defaults for reach and timing, and this delay and cycle.
    EnemyData& Melee(float attackDelay = 0.4f, float attackSpeed = 0.5f) {
        EnemyData& kind = Kind("Grunt");
        kind.AttackRange = 1.0f;
        kind.AttackDelay = attackDelay;
        kind.AttackSpeed = attackSpeed;
        return kind;
    }
    // Steps until the enemy attacks; returns the scene time the attack started at.
    double StepUntilAttack(const Bot& enemy) {
        EXPECT_NE(StepUntil([&] { return enemy.State() == CharacterState::Attack; }), -1);
        return Now();
    }
    static constexpr double Frame = EnemyArena::FrameDelta + 1e-6;

    // The root object of that name while it is switched on: shots and their effects are pooled,
    // so a shot that is over leaves its objects switched off.
    GameObject* Shown(std::string_view name) {
        GameObject* found = GetScene().Find(name);
        return found && found->ActiveSelf() ? found : nullptr;
    }
};

// The parameters exist from the enemy's making on, so that its first move, aim or blow in the
// middle of a fight does not have to make them.
TEST_F(BotAttackTest, AnEnemysAnimatorHasItsParametersBeforeItsFirstFrame) {
    for (const char* kind : {"Grunt", "Shooter", "Lobber", "Bomber"}) {
        const Animator* anim = Spawn(Kind(kind), {0.0f, 0.0f, 1.0f}).Transform()->GetComponent<Animator>();
        ASSERT_NE(anim, nullptr) << kind;
        for (const char* parameter : {"move", "aiming", "speedModifer", "attack"}) {
            EXPECT_TRUE(anim->HasParameter(parameter)) << kind << " " << parameter;
        }
        EXPECT_FALSE(anim->GetBool("move")) << kind;
        EXPECT_EQ(anim->TriggerCount("attack"), 0) << kind;
    }
}

TEST_F(BotAttackTest, ABlowLandsAtTheEndOfTheHitDelayAndTheCycleEndsInIdle) {
    RecordingEnemy& grunt = Spawn(Melee(), {0.0f, 0.0f, 1.0f});

    const double start = StepUntilAttack(grunt);
    StepUntil([&] { return !grunt.Strikes.empty(); }, 40);
    const double blow = Now();
    StepUntil([&] { return grunt.State() == CharacterState::Idle; }, 40);
    const double idle = Now();

    ASSERT_THAT(grunt.Strikes, ElementsAre(Field(&Strike::Target, "Target")));
    EXPECT_GE(blow - start, 0.4 - 1e-6);
    EXPECT_LE(blow - start, 0.4 + Frame);
    EXPECT_GE(idle - start, 0.5 - 1e-6);
    EXPECT_LE(idle - start, 0.5 + Frame);
    EXPECT_EQ(grunt.Target(), nullptr);
}

struct DelayCase {
    float AttackDelay;
    float AttackSpeed;
    bool Hits;
};

TEST_F(BotAttackTest, AHitDelayLongerThanTheCycleNeverLands) {
    // A delay as long as its cycle still lands: within a frame the delay's step runs first.
    const DelayCase cases[] = {
        {0.4f, 0.5f, true}, {0.5f, 0.5f, true}, {0.6f, 0.5f, false}, {1.5f, 0.5f, false}};
    for (const DelayCase& c : cases) {
        RecordingEnemy& grunt = Spawn(Melee(c.AttackDelay, c.AttackSpeed), {0.0f, 0.0f, 1.0f});

        StepFrames(200);

        // The enemy keeps swinging at the target standing in reach.
        EXPECT_GE(grunt.Transform()->GetComponent<Animator>()->TriggerCount("attack"), 5) << c.AttackDelay;
        EXPECT_EQ(!grunt.Strikes.empty(), c.Hits) << c.AttackDelay;
        grunt.Dead();
        StepFrames(5);
    }
}

struct StepBackCase {
    const char* Name;
    // Where the target stands when the hit delay ends: this far from the enemy, or gone.
    float Distance;
    bool Deactivated;
    bool Hits;
};

TEST_F(BotAttackTest, ATargetThatSteppedOutOfReachDuringTheDelayIsMissed) {
    // The reach is AttackRange + 0.2 = 1.2, measured across the ground.
    const StepBackCase cases[] = {{"stays", 1.0f, false, true},
                                  {"steps back within reach", 1.15f, false, true},
                                  {"steps back beyond reach", 1.25f, false, false},
                                  {"is switched off", 1.0f, true, false}};
    for (const StepBackCase& c : cases) {
        Target().GetTransform().SetPosition(glm::vec3(0.0f));
        Target().SetActive(true);
        RecordingEnemy& grunt = Spawn(Melee(), {0.0f, 0.0f, 1.0f});
        StepUntilAttack(grunt);

        Target().GetTransform().SetPosition({0.0f, 0.5f, 1.0f - c.Distance});
        Target().SetActive(!c.Deactivated);
        StepFrames(16);

        EXPECT_EQ(grunt.Strikes.size(), c.Hits ? 1u : 0u) << c.Name;
        grunt.Dead();
        StepFrames(5);
    }
}

struct SwingCase {
    const char* Kind;
    // Where the target stands when the hit delay ends, from the enemy.
    float Distance;
    bool Hits;
};

// A melee body's own audio source is its swing: heard with every blow struck, landed or not; a
// body without one strikes in silence.
TEST_F(BotAttackTest, AMeleeBlowPlaysTheBodysOwnSoundWhetherOrNotItLands) {
    const SwingCase cases[] = {{"Runner", 1.0f, true}, {"Runner", 1.6f, false}, {"Grunt", 1.0f, true}};
    auto& backend = dynamic_cast<SilentAudioBackend&>(GetScene().Services().Audio.Backend());
    for (const SwingCase& c : cases) {
        SCOPED_TRACE(std::string(c.Kind) + " at " + std::to_string(c.Distance));
        Target().GetTransform().SetPosition(glm::vec3(0.0f));
        RecordingEnemy& enemy = Spawn(Kind(c.Kind), {0.0f, 0.0f, 1.0f});
        const AudioSource* swing = enemy.Transform()->GetComponent<AudioSource>();
        StepUntilAttack(enemy);
        const std::size_t before = backend.Starts().size();

        Target().GetTransform().SetPosition({0.0f, 0.5f, 1.0f - c.Distance});
        StepUntil([&] { return enemy.State() != CharacterState::Attack; }, 80);

        EXPECT_EQ(enemy.Strikes.size(), c.Hits ? 1u : 0u);
        std::vector<std::string> played;
        for (std::size_t start = before; start < backend.Starts().size(); ++start) {
            played.push_back(backend.Starts()[start].Clip);
        }
        if (swing) {
            EXPECT_THAT(played, ElementsAre(swing->Clip()));
        } else {
            EXPECT_THAT(played, IsEmpty());
        }
        enemy.Dead();
        StepFrames(5);
    }
}

TEST_F(BotAttackTest, AnEnemyFacingAwayTurnsFirstAndAttacksOnceItFacedTheTargetAtTheStartOfATick) {
    RecordingEnemy& grunt = Spawn(Melee(), {0.0f, 0.0f, 1.0f}, {0.0f, 0.0f, 5.0f});

    // Ticks at 0.025 (the first frame), 0.1 and 0.2: 180° off, then 54° off (the facing before the
    // turn counts, even though the turn leaves it 16° off), then 16° off, within the limit.
    StepFrames(1);
    EXPECT_EQ(grunt.State(), CharacterState::Move);
    const double start = StepUntilAttack(grunt);

    EXPECT_NEAR(start, 0.2, 1e-6);
}

struct HeightCase {
    const char* Kind;
    float Height;
    bool Targeted;
};

TEST_F(BotAttackTest, MeleeAndExplodingEnemiesLookForTargetsBelow2point5AndRangedOnesBelow20) {
    const HeightCase cases[] = {{"Grunt", 2.49f, true},  {"Grunt", 2.5f, false},  {"Bomber", 2.5f, false},
                                {"Shooter", 2.5f, true}, {"Lobber", 19.9f, true}, {"Shooter", 20.0f, false}};
    for (const HeightCase& c : cases) {
        Target().GetTransform().SetPosition({0.0f, c.Height, 0.0f});
        RecordingEnemy& enemy = Spawn(Kind(c.Kind), {0.0f, 0.0f, 12.0f});

        enemy.Execute();

        EXPECT_EQ(enemy.Target(), c.Targeted ? &Target() : nullptr) << c.Kind << " at " << c.Height;
        EXPECT_EQ(enemy.State(), c.Targeted ? CharacterState::Move : CharacterState::Idle) << c.Kind;
    }
}

TEST_F(BotAttackTest, ABlastSharesItsDamageEquallyAmongWhatItReaches) {
    // The blast child is scaled 2.5: it reaches 3 from the enemy.
    AddTarget("Beside", {2.0f, 0.0f, 2.0f});
    AddTarget("Far", {0.0f, 0.0f, 5.0f});
    EnemyData& kind = Kind("Bomber");
    kind.Damage = 30.0f;

    RecordingEnemy& reaching = Spawn(kind, {0.0f, 0.0f, 1.0f});
    StepFrames(1);

    EXPECT_EQ(reaching.State(), CharacterState::Death);
    EXPECT_THAT(reaching.Strikes, IsEmpty());
    EXPECT_THAT(reaching.BlastShares,
                ElementsAre(Field(&Strike::Damage, FloatEq(15.0f)), Field(&Strike::Damage, FloatEq(15.0f))));
    EXPECT_THAT(reaching.BlastShares,
                ElementsAre(Field(&Strike::Target, "Target"), Field(&Strike::Target, "Beside")));

    // Shot dead far from everything, it still blasts, and reaches nobody.
    RecordingEnemy& shot = Spawn(kind, {0.0f, 0.0f, 20.0f});
    EXPECT_TRUE(shot.GetDamage(shot.HP(), false));
    EXPECT_THAT(shot.BlastShares, IsEmpty());
}

struct ShotCase {
    ProjectileType Projectile;
    const char* Bullet;
    std::size_t Strikes;
};

TEST_F(BotAttackTest, ARangedEnemyFiresItsKindOfShotAtTheEndOfTheHitDelay) {
    const ShotCase cases[] = {{ProjectileType::Standard, "ShooterBullet", 1},
                              {ProjectileType::None, nullptr, 0}};
    for (const ShotCase& c : cases) {
        EnemyData& kind = Kind("Shooter");
        kind.ProjectileType = c.Projectile;
        kind.AttackSpeed = 5.0f;
        RecordingEnemy& shooter = Spawn(kind, {0.0f, 0.0f, 4.0f});
        StepUntilAttack(shooter);

        StepUntil([&] { return Shown("ShooterBullet") != nullptr; }, 40);
        EXPECT_EQ(Shown("ShooterBullet") != nullptr, c.Bullet != nullptr);
        StepFrames(40);

        EXPECT_THAT(shooter.Strikes, SizeIs(c.Strikes));
        EXPECT_EQ(Shown("ShooterBullet"), nullptr);
        shooter.Dead();
    }
}

TEST_F(BotAttackTest, AStraightBulletHitsAThinTargetBetweenTwoOfItsSteps) {
    // The shooter stands at z 4 facing a sheet standing for the player; its fire point lies 0.7
    // ahead of it and 0.3 to its side, and a bullet moves 0.5 a frame. The sheet crosses the line
    // of fire 1.75 from the fire point, 0.225 from the bullet's places after its third and fourth
    // steps, beyond the reach of its radius of 0.2.
    Target().SetActive(false);
    GameObject& sheet = GetScene().CreateObject("Sheet");
    sheet.SetLayer(Layers::Player);
    sheet.GetTransform().SetPosition({0.0f, 0.0f, 1.7244f});
    sheet.AddComponent<BoxCollider>().SetSize({3.0f, 3.0f, 0.02f});
    EnemyData& kind = Kind("Shooter");
    kind.AttackSpeed = 5.0f;
    RecordingEnemy& shooter = Spawn(kind, {0.0f, 0.0f, 4.0f});

    StepUntil([&] { return !shooter.Strikes.empty(); }, 80);

    EXPECT_THAT(shooter.Strikes, ElementsAre(Field(&Strike::Target, "Sheet")));
}

TEST_F(BotAttackTest, AStraightBulletHitsATargetPressedAgainstTheShooter) {
    // The fire point lies 0.7 ahead of the shooter: a target nearer than that stands behind the
    // bullet's first place and is still hit, once.
    for (float distance : {0.6f, 1.0f, 2.0f}) {
        SCOPED_TRACE(distance);
        EnemyData& kind = Kind("Shooter");
        kind.AttackSpeed = 5.0f;
        RecordingEnemy& shooter = Spawn(kind, {0.0f, 0.0f, distance});

        StepUntil([&] { return !shooter.Strikes.empty(); }, 80);
        StepFrames(10);

        EXPECT_THAT(shooter.Strikes, ElementsAre(Field(&Strike::Target, "Target")));
        shooter.Dead();
        StepFrames(100);
    }
}

TEST_F(BotAttackTest, ShotsReuseTheirBulletsImpactsAndSoundsOnceWarm) {
    for (const char* name : {"Shooter", "Lobber"}) {
        SCOPED_TRACE(name);
        EnemyData& kind = Kind(name);
        const std::string bulletName = (*kind.BulletPrefab).Name();
        kind.AttackSpeed = 1.0f;
        RecordingEnemy& shooter = Spawn(kind, {0.0f, 0.0f, 4.0f});
        // The first shots fill the pools: one of each is in use at a time, as each shot is over
        // before the next.
        ASSERT_NE(StepUntil([&] { return shooter.Strikes.size() >= 3; }, 400), -1);
        const std::size_t warm = GetScene().ObjectCount();
        const Ref<GameObject> bullet(GetScene().Find(bulletName));
        const Ref<GameObject> sound(GetScene().Find("ShotSound"));

        ASSERT_NE(StepUntil([&] { return shooter.Strikes.size() >= 8; }, 800), -1);

        EXPECT_EQ(GetScene().ObjectCount(), warm);
        EXPECT_TRUE(bullet);
        EXPECT_TRUE(sound);
        shooter.Dead();
        StepFrames(100);
    }
}

TEST_F(BotAttackTest, AnArcingShotLandsWhereTheTargetStoodAtGroundHeight) {
    for (bool targetMoves : {false, true}) {
        // The target stands on something a unit high.
        Target().GetTransform().SetPosition({1.0f, 1.0f, 0.0f});
        EnemyData& kind = Kind("Lobber");
        kind.AttackSpeed = 30.0f;
        RecordingEnemy& lobber = Spawn(kind, {1.0f, 0.0f, 5.0f}, {1.0f, 0.0f, 0.0f});
        ASSERT_NE(StepUntil([&] { return Shown("LobberShell") != nullptr; }, 100), -1);
        if (targetMoves) {
            Target().GetTransform().SetPosition({-3.0f, 1.0f, -1.0f});
        }

        // The landing marker grows toward 4 while the shell flies.
        float markerScale = 0.0f;
        float markerHeight = 0.0f;
        ASSERT_NE(StepUntil(
                      [&] {
                          if (const GameObject* marker = Shown("Marker")) {
                              markerScale = marker->GetTransform().LocalScale().x;
                              markerHeight = marker->GetTransform().Position().y;
                          }
                          return Shown("LobberImpact") != nullptr;
                      },
                      400),
                  -1);

        const glm::vec3 impact = Shown("LobberImpact")->GetTransform().Position();
        EXPECT_FLOAT_EQ(impact.y, 0.3f);
        EXPECT_NEAR(impact.x, 1.0f, 1e-3f);
        EXPECT_NEAR(impact.z, 0.0f, 1e-3f);
        EXPECT_THAT(lobber.Strikes, SizeIs(targetMoves ? 0u : 1u)) << targetMoves;
        EXPECT_GT(markerScale, 3.0f);
        EXPECT_NEAR(markerHeight, 0.3f, 1e-3f);
        EXPECT_EQ(Shown("Marker"), nullptr);
        EXPECT_EQ(Shown("Outline"), nullptr);
        EXPECT_EQ(Shown("LobberShell"), nullptr);
        lobber.Dead();
        StepFrames(100);
    }
}

TEST_F(BotAttackTest, AnArcingShellDestroyedInFlightEndsItsShotAndTheNextShotHasAFreshOne) {
    EnemyData& kind = Kind("Lobber");
    kind.AttackSpeed = 1.0f;
    RecordingEnemy& lobber = Spawn(kind, {0.0f, 0.0f, 5.0f});
    ASSERT_NE(StepUntil([&] { return Shown("LobberShell") != nullptr; }, 100), -1);
    StepFrames(5);

    GetScene().Destroy(*Shown("LobberShell"));
    StepFrames(2);

    // The impact shows at once, the marker and its outline go with the shell.
    EXPECT_NE(Shown("LobberImpact"), nullptr);
    EXPECT_EQ(Shown("Marker"), nullptr);
    EXPECT_EQ(Shown("Outline"), nullptr);
    EXPECT_THAT(lobber.Strikes, IsEmpty());
    ASSERT_NE(StepUntil([&] { return !lobber.Strikes.empty(); }, 400), -1);
    EXPECT_THAT(lobber.Strikes, ElementsAre(Field(&Strike::Target, "Target")));
}

} // namespace
} // namespace roomfall

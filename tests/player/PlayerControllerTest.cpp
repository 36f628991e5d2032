/*
 * Checks the player's rules in the flat arena: bonuses read from the store, damage and death,
 * cash, gun changes and upgrade cards. After StartArena a test calls the player or a wallet
 * directly and compares health, range, HUD widgets, animator flags and run reports. Bonuses must
 * be in the store before StartArena, because the player reads them as it starts. Two tables of
 * cases drive the bonus and damage tests; the other tests set up one situation each.
 */
#include "player/PlayerController.h"

#include "flow/LevelManager.h"
#include "platform/animation/Animator.h"
#include "platform/content/ContentLibrary.h"
#include "platform/graphics/Camera.h"
#include "platform/scene/CaseName.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TextLabel.h"
#include "player/MovementSystem.h"
#include "player/PlayerArena.h"
#include "player/TargetSystem.h"
#include "player/Wallet.h"
#include "presentation/HealthBar.h"
#include "presentation/PlayerView.h"
#include "progression/WeaponSwitchUI.h"
#include "vocabulary/SavedProgress.h"
#include "vocabulary/UpgradeData.h"
#include "vocabulary/WeaponData.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace roomfall {
namespace {

using ::testing::ElementsAre;

// The three amounts are written to the store before the start, and the expected values are what
// the player then reports. The critical chance has no expected field, as it comes through
// unchanged: 7.5 stored is 7.5 read.
struct BonusCase {
    std::string Name;
    float Health;
    float Movement;
    float CritChance;
    float ExpectedHealth;
    float ExpectedMovement;
};

// GoogleTest finds this overload through the argument's type, so it has to stay in the namespace
// of BonusCase.
void PrintTo(const BonusCase& c, std::ostream* out) {
    *out << c.Name;
}

class PlayerBonusTest : public PlayerArenaTest, public ::testing::WithParamInterface<BonusCase> {};

TEST_P(PlayerBonusTest, PermanentBonusesAreReadFromTheStoreAtStart) {
    const BonusCase& c = GetParam();
    Store().SetFloat(HealthUpgradeKey, c.Health);
    Store().SetFloat(MovementUpgradeKey, c.Movement);
    Store().SetFloat(CritChanceUpgradeKey, c.CritChance);
    StartArena();

    EXPECT_FLOAT_EQ(Player().Health(), c.ExpectedHealth);
    EXPECT_FLOAT_EQ(Player().Movement(), c.ExpectedMovement);
    EXPECT_FLOAT_EQ(Player().CriticalChance(), c.CritChance);
    // The health bar is the cap, and the run starts full.
    const HealthBar& bar = *Object("Canvas/HealthBar").GetComponent<HealthBar>();
    EXPECT_FLOAT_EQ(bar.MaxHP(), c.ExpectedHealth);
    EXPECT_FLOAT_EQ(bar.HP(), c.ExpectedHealth);
}

// Without bonuses the player has 100 health and a movement of 4. The movement bonus is a
// percentage: 25 gives 4 * 1.25 = 5. On a base of 100 the health bonus reads the same as points or
// as percent: 20 gives 120.
INSTANTIATE_TEST_SUITE_P(Bonuses, PlayerBonusTest,
                         ::testing::Values(BonusCase{"None", 0, 0, 0, 100, 4},
                                           BonusCase{"Health20", 20, 0, 0, 120, 4},
                                           BonusCase{"Health10", 10, 0, 0, 110, 4},
                                           BonusCase{"Movement25", 0, 25, 0, 100, 5},
                                           BonusCase{"CritChance", 0, 0, 7.5f, 100, 4}),
                         CaseName{});

// The heal meets full health, 100 + 20, and has to leave it at 120. A cap at the base value would
// pull it down to 100, and no cap would give 125.
TEST_F(PlayerArenaTest, AHealAtStartKeepsTheHealthBonus) {
    Store().SetFloat(HealthUpgradeKey, 20.0f);
    StartArena();
    Player().RestoreHealth(5.0f);
    EXPECT_FLOAT_EQ(Player().Health(), 120.0f);
}

// After the start the camera is a root object, so no parent's movement carries over to it. No
// enemy has been added, hence the null target.
TEST_F(PlayerArenaTest, StartUpTakesTheCameraAndTheEquippedGunsRange) {
    StartArena();
    const Camera& camera = *Camera::Main(GetScene());
    EXPECT_EQ(camera.Owner().Parent(), nullptr);
    EXPECT_FLOAT_EQ(Targets().Range(), Gun().Range);
    EXPECT_EQ(Player().Target(), nullptr);
}

TEST_F(PlayerArenaTest, AGunNamedToStartWithSetsTheRangeAndLeavesItsOwnPartsAlone) {
    // The Teslagun (range 7) is made of discs too; the range circle stays the player's own.
    StartArena({}, 2);

    EXPECT_EQ(Gun().Title, "Teslagun");
    EXPECT_FLOAT_EQ(Targets().Range(), 7.0f);
    // On x and z the scale is twice the range, 2 * 7 = 14. The height is multiplied as well: 0.004
    // * 7 = 0.028.
    EXPECT_EQ(Object("Player/RangeCircle").GetTransform().LocalScale(), glm::vec3(2.0f, 0.004f, 2.0f) * 7.0f);
    // The gun hangs below the player just as the circle does, so a resize that went by shape alone
    // would reach its Core disc too.
    const GameObject& gun = Object("Player/WeaponContainer").Child(0);
    EXPECT_EQ(gun.FindChild("Coil")->FindChild("Core")->GetTransform().LocalScale(),
              glm::vec3(0.07f, 0.22f, 0.07f));
}

// ReduceDamage is the percentage taken off a hit, and Hits are dealt in order. ExpectedPrevented
// is the sum of what the reduction kept away, counted up to the killing hit.
struct DamageCase {
    std::string Name;
    float ReduceDamage;
    std::vector<float> Hits;
    float ExpectedHealth;
    bool Dead;
    float ExpectedPrevented;
};

void PrintTo(const DamageCase& c, std::ostream* out) {
    *out << c.Name;
}

class PlayerDamageTest : public PlayerArenaTest, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(PlayerDamageTest, HitsLowerHealthAndTheLastOneEndsTheRun) {
    const DamageCase& c = GetParam();
    StartArena();
    Player().SetReduceDamage(c.ReduceDamage);
    for (float hit : c.Hits) {
        Player().GetDamage(hit);
    }
    StepFrames(1);

    // Health may go below zero, while the bar stops at zero: the overkill row expects -50 here and
    // 0 on the bar.
    EXPECT_FLOAT_EQ(Player().Health(), c.ExpectedHealth);
    EXPECT_FLOAT_EQ(Object("Canvas/HealthBar").GetComponent<HealthBar>()->HP(),
                    std::max(c.ExpectedHealth, 0.0f));
    EXPECT_EQ(Player().IsWait(), c.Dead);
    EXPECT_FLOAT_EQ(Player().DamagePrevented(), c.ExpectedPrevented);
    EXPECT_EQ(Anim().GetBool("Dead"), c.Dead);
    EXPECT_FALSE(Anim().GetBool("Aiming"));
    EXPECT_EQ(State(), c.Dead ? GameState::Lose : GameState::Game);
    // The whole list is compared, so a second "finished" report after further hits on a dead
    // player would fail the test.
    std::vector<std::string> expectedReports{"started Level_1"};
    if (c.Dead) {
        expectedReports.push_back("finished Level_1 not completed score 1");
    }
    EXPECT_EQ(ReportTexts(), expectedReports);
}

// In ReducedUntilDeath a hit of 100 at 20 percent costs 80 and prevents 20, leaving 20 health. The
// next 30 costs 24 and prevents 6, which gives -4 health and 26 prevented. The third hit finds the
// player dead and changes neither number.
INSTANTIATE_TEST_SUITE_P(
    Hits, PlayerDamageTest,
    ::testing::Values(DamageCase{"OneHit", 0, {30}, 70, false, 0},
                      DamageCase{"HalvedByTheFlameGun", 50, {30, 10}, 80, false, 20},
                      DamageCase{"ExactlyZeroKills", 0, {60, 40}, 0, true, 0},
                      DamageCase{"Overkill", 0, {150}, -50, true, 0},
                      DamageCase{"ReducedUntilDeath", 20, {100, 30, 30}, -4, true, 26},
                      DamageCase{"DamageAfterDeathChangesNothing", 0, {100, 30, 30}, 0, true, 0}),
    CaseName{});

// Health lands exactly on zero, which already counts as dead. The heal and the second hit must
// then both be ignored, leaving health at 0 and a single "finished" report.
TEST_F(PlayerArenaTest, TheDeadAreNotHealedAndDoNotEndTheRunTwice) {
    StartArena();
    Player().GetDamage(100.0f);
    Player().RestoreHealth(50.0f);
    Player().GetDamage(10.0f);
    StepFrames(1);
    EXPECT_FLOAT_EQ(Player().Health(), 0.0f);
    EXPECT_THAT(ReportTexts(), ElementsAre("started Level_1", "finished Level_1 not completed score 1"));
}

// The player dies before the enemy appears and the drag begins. The enemy 3 units ahead would be a
// target and the upward drag would mean walking along +z for a living player, so unchanged values
// show that death blocks both.
TEST_F(PlayerArenaTest, TheDeadNeitherWalkNorTarget) {
    StartArena();
    Player().GetDamage(100.0f);
    AddEnemy("Enemy", {0.0f, 0.0f, 3.0f});
    StartDrag({0.0f, 100.0f});
    StepFrames(10);
    EXPECT_EQ(PlayerPosition(), glm::vec3(0.0f));
    EXPECT_EQ(Player().Target(), nullptr);
    EXPECT_FLOAT_EQ(Anim().GetFloat("MoveZ"), 0.0f);
}

// The store keeps the fraction, 12.5 - 2 = 10.5, while the counter shows whole units.
TEST_F(PlayerArenaTest, CashGoesToTheStoreAndTheCounter) {
    StartArena();
    Wallet wallet(GetScene());
    wallet.EarnCash(12.5f);
    wallet.SpendCash(2.0f);
    EXPECT_FLOAT_EQ(Store().GetFloat(PlayerCashKey), 10.5f);
    EXPECT_EQ(Object("Canvas/CashCounter").GetComponent<TextLabel>()->Text(), "10");
}

class PlayerGunTest : public PlayerArenaTest {
protected:
    // A gun other than the starting one, or nullptr when the content has none.
    const WeaponData* OtherGun() {
        // These are the content's own records, apart from the run copy that Gun() returns, so
        // expected values taken from them do not depend on the gun in hand.
        for (const WeaponData* record : GetScene().Services().Content.Records<WeaponData>()) {
            if (record->ID != 0) {
                return record;
            }
        }
        return nullptr;
    }
    const Slider& AmmoSlider() { return *Object("Canvas/AmmoBar").GetComponent<Slider>(); }
    const WeaponSwitchUI& Switcher() { return *Object("Canvas/WeaponSwitch").GetComponent<WeaponSwitchUI>(); }
};

TEST_F(PlayerGunTest, TheWeaponSwitcherListsTheStartingGun) {
    StartArena();
    ASSERT_EQ(Switcher().Weapons().size(), 1u);
    EXPECT_EQ(Switcher().Weapons()[0]->ID, 0);
}

TEST_F(PlayerGunTest, SwitchingOrUnlockingAGunRefreshesRangeAndMagazine) {
    StartArena();
    const WeaponData* other = OtherGun();
    if (!other) {
        GTEST_SKIP() << "the content holds a single gun";
    }
    // The plain switch has to come first. Unlocking adds the gun to the switcher's list, after
    // which the count of 1 expected from a plain switch would no longer hold.
    for (const bool unlock : {false, true}) {
        unlock ? Player().UnlockWeapon(other->ID) : Player().SwitchWeapon(other->ID);
        EXPECT_EQ(Gun().ID, other->ID) << unlock;
        EXPECT_FLOAT_EQ(Targets().Range(), other->GetModifedRange(Store())) << unlock;
        EXPECT_FLOAT_EQ(AmmoSlider().MaxValue(), static_cast<float>(other->AmmoMax)) << unlock;
        // Only an unlocked gun joins the switcher's list.
        EXPECT_EQ(Switcher().Weapons().size(), unlock ? 2u : 1u) << unlock;
        // Going back to gun 0 makes the second pass start from a different gun again; otherwise
        // its range and magazine checks would pass without any refresh.
        Player().SwitchWeapon(0);
        EXPECT_FLOAT_EQ(Targets().Range(), Gun().GetModifedRange(Store()));
    }
}

// Sets the three fields these tests depend on and leaves the rest of the card at its defaults.
UpgradeData Card(UpgradeVariant variant, UpgradeType type, float value) {
    UpgradeData card;
    card.Variant = variant;
    card.Type = type;
    card.Value = value;
    return card;
}

// Taking an equal card again raises the level of its entry, and the bonus is value times level: 10
// * 3 = 30. The bonus against ordinary enemies stays at 0, since the variant decides which of the
// two grows.
TEST_F(PlayerArenaTest, TheSameCardThriceIsOneEntryAtLevelThree) {
    StartArena();
    const UpgradeData boss = Card(UpgradeVariant::DamageBoss, UpgradeType::Damage, 10.0f);
    for (int taken = 0; taken < 3; ++taken) {
        Player().Upgrade(boss);
    }
    ASSERT_EQ(Player().Upgrades().size(), 1u);
    EXPECT_EQ(Player().Upgrades()[0].Level, 3);
    EXPECT_EQ(Player().GetUpgradeLevel(boss), 3);
    EXPECT_FLOAT_EQ(Player().BoostDamageEnemyBoss(), 30.0f);
    EXPECT_FLOAT_EQ(Player().BoostDamageEnemyDefault(), 0.0f);
}

// The two Gun cards share a variant and differ in type, so the one not taken must report level 0
// rather than the level of the other. The enemies card is taken twice with another card in between
// and still forms one entry: 5 * 2 = 10.
TEST_F(PlayerArenaTest, CardsAreToldApartByTypeAndVariant) {
    StartArena();
    const UpgradeData enemies = Card(UpgradeVariant::DamageEnemies, UpgradeType::Damage, 5.0f);
    const UpgradeData gunAmmo = Card(UpgradeVariant::Gun, UpgradeType::Ammo, 20.0f);
    const UpgradeData gunFirerate = Card(UpgradeVariant::Gun, UpgradeType::Firerate, 10.0f);
    Player().Upgrade(enemies);
    Player().Upgrade(gunAmmo);
    Player().Upgrade(enemies);

    EXPECT_EQ(Player().Upgrades().size(), 2u);
    EXPECT_EQ(Player().GetUpgradeLevel(enemies), 2);
    EXPECT_EQ(Player().GetUpgradeLevel(gunAmmo), 1);
    EXPECT_EQ(Player().GetUpgradeLevel(gunFirerate), 0);
    EXPECT_FLOAT_EQ(Player().BoostDamageEnemyDefault(), 10.0f);
    EXPECT_FLOAT_EQ(Player().BoostDamageEnemyBoss(), 0.0f);
}

// The value is not part of a card's identity, so both cards land in one entry at level 2. The
// bonus is then 15 * 2 = 30, not the sum 10 + 15 = 25.
TEST_F(PlayerArenaTest, TheFirstTakenValueStaysWithTheEntry) {
    StartArena();
    Player().Upgrade(Card(UpgradeVariant::DamageBoss, UpgradeType::Damage, 10.0f));
    Player().Upgrade(Card(UpgradeVariant::DamageBoss, UpgradeType::Damage, 15.0f));
    EXPECT_FLOAT_EQ(Player().Upgrades()[0].Value, 10.0f);
    // The bonus follows the card taken last: its value times the level.
    EXPECT_FLOAT_EQ(Player().BoostDamageEnemyBoss(), 30.0f);
}

} // namespace
} // namespace roomfall

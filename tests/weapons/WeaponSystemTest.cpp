#include "player/WeaponSystem.h"

#include "platform/audio/AudioSource.h"
#include "player/PlayerController.h"
#include "progression/UpgradesController.h"
#include "progression/WeaponSwitchUI.h"
#include "vocabulary/StartingGun.h"
#include "vocabulary/UpgradeData.h"
#include "vocabulary/WeaponData.h"
#include "weapons/ShotDriver.h"
#include "weapons/Weapon.h"
#include "weapons/WeaponSceneFixture.h"

#include <gmock/gmock.h>
#include <memory>
#include <stdexcept>
#include <vector>

namespace roomfall {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

class WeaponSystemTest : public WeaponSceneFixture {
protected:
    WeaponSystem& System() {
        if (!_system) {
            _system = std::make_unique<WeaponSystem>(PlayerObject(), Container());
        }
        return *_system;
    }
    // A driver that fires the weapon system from its late tick from the next frame on.
    ShotDriver& Firing(WeaponSystem& system) {
        auto& driver = GetScene().CreateObject("Driver").AddComponent<ShotDriver>();
        driver.Drive(system);
        driver.SetFiring(true);
        return driver;
    }
    ShotDriver& Firing() { return Firing(System()); }
    // The gun in hand as the gun behaviour it is.
    static Weapon& InHand(WeaponSystem& system) { return dynamic_cast<Weapon&>(system.GetGun()); }
    // Clears the scene of a case's driver and gun before the next case.
    void Discard(ShotDriver& driver, WeaponSystem& system) {
        GetScene().Destroy(driver.Owner());
        GetScene().Destroy(InHand(system).Owner());
        StepFrames(1);
    }
    std::vector<GameObject*> ChildrenNamed(const GameObject& parent, std::string_view name) {
        std::vector<GameObject*> found;
        for (std::size_t index = 0; index < parent.ChildCount(); ++index) {
            if (parent.Child(index).Name() == name) {
                found.push_back(&parent.Child(index));
            }
        }
        return found;
    }

private:
    std::unique_ptr<WeaponSystem> _system;
};

TEST_F(WeaponSystemTest, StartsARunOnTheGunWithIdZero) {
    WeaponSystem& system = System();

    ASSERT_EQ(Container().ChildCount(), 1u);
    GameObject& gun = Container().Child(0);
    EXPECT_EQ(gun.Name(), "Blastgun");
    EXPECT_EQ(&InHand(system).Owner(), &gun);
    EXPECT_EQ(Store().GetInt("player_weapon_inventory_0"), 2);

    WeaponData& copy = system.GetWeaponData();
    EXPECT_NE(&copy, &Loaded(0));
    EXPECT_EQ(copy.ID, 0);
    EXPECT_EQ(copy.AmmoMax, 10);
    EXPECT_EQ(copy.FireRate, 130.0f);
    EXPECT_EQ(system.ReloadTime(), 1.5f);
    EXPECT_FALSE(system.IsReload());
    EXPECT_FALSE(system.IsCanShot());
    EXPECT_THAT(Switcher().Weapons(), ElementsAre(&copy));
    EXPECT_THAT(Upgrades().Datas(),
                ElementsAre(&Card("GunAmmo"), &Card("GunFirerate"), &Card("BlastgunAmmo"),
                            &Card("BlastgunFirerate"), &Card("BlastgunDamage"), &Card("BlastgunCrit")));
    EXPECT_EQ(Upgrades().RemainingCount(Card("GunAmmo")), 3);
}

TEST_F(WeaponSystemTest, ARunStartsOnTheGunTheSessionNamedAndCountsItsHitsApart) {
    GetScene().AddSystem(std::make_unique<StartingGun>(5));
    WeaponSystem& system = System();

    ASSERT_EQ(Container().ChildCount(), 1u);
    EXPECT_EQ(Container().Child(0).Name(), "Gigagun");
    EXPECT_EQ(system.GetWeaponData().ID, 5);
    EXPECT_EQ(Store().GetInt("player_weapon_inventory_5"), 2);
    EXPECT_EQ(Store().GetInt("player_weapon_inventory_0"), 0);
    EXPECT_THAT(Switcher().Weapons(), ElementsAre(&system.GetWeaponData()));

    system.SwitchWeapon(0);
    const std::vector<WeaponSystem::CarriedGun> carried = system.CarriedGuns();
    ASSERT_EQ(carried.size(), 2u);
    EXPECT_EQ(carried[0].Data.Title, "Gigagun");
    EXPECT_EQ(carried[1].Data.Title, "Blastgun");
    EXPECT_NE(&carried[0].Tally, &carried[1].Tally);
}

TEST_F(WeaponSystemTest, TheBlasterGunMakesPoolsForFiveSecondsOfShots) {
    GameObject& gun = InHand(System()).Owner();

    // 130 shots a minute: 10.8 shots in five seconds, pools of 11, beside the switched-off
    // original flash.
    const std::vector<GameObject*> flashes = ChildrenNamed(gun, "MuzzleFlash");
    ASSERT_EQ(flashes.size(), 12u);
    for (GameObject* flash : flashes) {
        EXPECT_FALSE(flash->ActiveSelf());
        EXPECT_EQ(flash->GetComponent<AudioSource>()->Clip(), flash == flashes.front() ? "" : "ShotBlaster");
    }
    const glm::vec3 muzzle = flashes.front()->GetTransform().Position();
    for (std::string_view name : {"BlasterBullet", "BlasterHit"}) {
        int count = 0;
        for (const auto& root : GetScene().Roots()) {
            if (root->Name() == name) {
                ++count;
                EXPECT_FALSE(root->ActiveSelf());
                EXPECT_LT(glm::distance(root->GetTransform().Position(), muzzle), 1e-5f);
            }
        }
        EXPECT_EQ(count, 11) << name;
    }
}

struct CadenceCase {
    int GunLevel;
    // Frames counted from the one in which firing started.
    std::vector<int> FirstShots;
};

TEST_F(WeaponSystemTest, ShotsComeEveryIntervalRoundedUpToWholeFrames) {
    const CadenceCase cases[] = {
        // 130 a minute, 0.4615 s: the timer first exceeds it at its 19th step, counting the step
        // made inside StartFire, so every 19 frames (0.475 s).
        {0, {18, 37, 56}},
        // 260 a minute, 0.2308 s: every 10 frames.
        {5, {9, 19, 29}},
        // 2730 a minute, 0.022 s, shorter than one frame: a shot in the very late tick that
        // starts firing, then one a frame.
        {100, {0, 1, 2}},
    };
    for (const CadenceCase& cadence : cases) {
        SCOPED_TRACE(cadence.GunLevel);
        Store().SetInt("player_weapon_level_0", cadence.GunLevel);
        // StartFire comes every frame, as from the player; a cadence that restarted on each call
        // would never fire.
        WeaponSystem system(PlayerObject(), Container());
        ShotDriver& driver = Firing(system);
        StepUntil([&] { return driver.ShotFrames().size() == 3; }, 200);
        EXPECT_THAT(driver.ShotFrames(), ElementsAreArray(cadence.FirstShots));
        Discard(driver, system);
    }
}

TEST_F(WeaponSystemTest, AReloadEndsTheCadenceAndTheNextFiringStartsAFreshOne) {
    ShotDriver& driver = Firing();

    StepUntil([&] { return driver.ShotFrames().size() == 11; }, 400);

    // The tenth shot at frame 189 starts the 1.5 s reload, which ends in frame 249; had the
    // cadence run on through the reload, a shot would be due the moment it ended.
    ASSERT_EQ(driver.ShotFrames().size(), 11u);
    EXPECT_EQ(driver.ShotFrames()[9], 189);
    EXPECT_EQ(driver.ShotFrames()[10], 249 + 18);
}

TEST_F(WeaponSystemTest, StoppingFireDropsNothingButAwaitsTheNextStart) {
    ShotDriver& driver = Firing();
    StepFrames(10);
    driver.SetFiring(false);
    StepFrames(40);
    EXPECT_TRUE(driver.ShotFrames().empty());

    driver.SetFiring(true);
    StepUntil([&] { return !driver.ShotFrames().empty(); });
    EXPECT_THAT(driver.ShotFrames(), ElementsAre(50 + 18));
}

TEST_F(WeaponSystemTest, SwitchingDropsTheDueShotAndStopsFiring) {
    WeaponSystem& system = System();
    StepFrames(1);
    system.StartFire();
    ASSERT_GT(StepUntil([&] { return system.IsCanShot(); }), 0);

    system.SwitchWeapon(ZapperId);

    EXPECT_FALSE(system.IsCanShot());
    EXPECT_EQ(system.GetWeaponData().ID, ZapperId);
    StepFrames(1);
    ASSERT_EQ(Container().ChildCount(), 1u);
    EXPECT_EQ(&Container().Child(0), &InHand(system).Owner());
    StepFrames(60);
    EXPECT_FALSE(system.IsCanShot());
}

TEST_F(WeaponSystemTest, ASwitchEndsTheOldCadenceAtOnce) {
    ShotDriver& driver = Firing();
    // The old cadence is one step short of its first shot.
    StepFrames(18);
    ASSERT_TRUE(driver.ShotFrames().empty());

    // Firing starts again before the next frame; the old gun waits for its destruction.
    System().SwitchWeapon(0);
    System().StartFire();
    StepUntil([&] { return driver.ShotFrames().size() == 2; });

    // Only the new cadence fires: its first step was the one made in StartFire.
    EXPECT_THAT(driver.ShotFrames(), ElementsAre(18 + 17, 18 + 17 + 19));
}

TEST_F(WeaponSystemTest, RunCopiesKeepTheirStateAcrossSwitchesAndLeaveTheRecordsAlone) {
    WeaponSystem& system = System();
    WeaponData& blaster = system.GetWeaponData();
    for (int shot = 0; shot < 3; ++shot) {
        system.Shot();
    }

    system.SwitchWeapon(ZapperId);
    WeaponData& zapper = system.GetWeaponData();
    // A fresh copy of the record, with a full magazine although the record claims it empty.
    EXPECT_NE(&zapper, &Loaded(ZapperId));
    EXPECT_EQ(zapper.Title, "Zapper");
    EXPECT_EQ(zapper.Ammo, 0);
    EXPECT_FALSE(system.IsReload());
    EXPECT_EQ(Store().GetInt("player_weapon_inventory_90"), 2);
    system.Shot();

    system.SwitchWeapon(0);
    EXPECT_EQ(&system.GetWeaponData(), &blaster);
    EXPECT_EQ(blaster.Ammo, 3);
    system.SwitchWeapon(ZapperId);
    EXPECT_EQ(&system.GetWeaponData(), &zapper);
    EXPECT_EQ(zapper.Ammo, 1);
    StepFrames(1);

    EXPECT_EQ(Container().ChildCount(), 1u);
    EXPECT_EQ(Loaded(0).Ammo, 0);
    EXPECT_EQ(Loaded(ZapperId).Ammo, 4);
    // Guns made again bring their cards again; the offers keep one of each.
    EXPECT_EQ(Upgrades().Datas().size(), 6u);
    EXPECT_EQ(Switcher().Weapons().size(), 1u);
}

TEST_F(WeaponSystemTest, AGunLeftMidReloadReloadsAgainWhenCarriedBack) {
    WeaponSystem& system = System();
    system.SwitchWeapon(ZapperId);
    WeaponData& zapper = system.GetWeaponData();
    for (int shot = 0; shot < 4; ++shot) {
        system.Shot();
    }
    ASSERT_TRUE(system.IsReload());

    system.SwitchWeapon(0);
    EXPECT_FALSE(system.IsReload());
    // Longer than the Zapper's 1 s reload: its pending end went with the gun.
    StepFrames(60);
    EXPECT_EQ(zapper.Ammo, 4);

    system.SwitchWeapon(ZapperId);
    EXPECT_TRUE(system.IsReload());
    StepFrames(39);
    EXPECT_TRUE(system.IsReload());
    StepFrames(1);
    EXPECT_FALSE(system.IsReload());
    EXPECT_EQ(zapper.Ammo, 0);
}

TEST_F(WeaponSystemTest, GenericUpgradesDoNotGrowAgainWhenAGunIsCarriedBack) {
    WeaponSystem& system = System();
    for (const char* name : {"GunAmmo", "GunFirerate"}) {
        const UpgradeData& card = Card(name);
        Player().Upgrade(card);
        InHand(system).Upgrade(card, Player().GetUpgradeLevel(card));
    }

    for (int trip = 0; trip < 2; ++trip) {
        system.SwitchWeapon(ZapperId);
        system.SwitchWeapon(0);
    }

    // +20 % on a magazine of 10 and +10 % on 130 a minute, as when the cards were taken; scaling
    // the upgraded values again on every return would give 14 and then 17 rounds.
    EXPECT_EQ(system.GetWeaponData().AmmoMax, 12);
    EXPECT_FLOAT_EQ(system.GetWeaponData().FireRate, 143.0f);
}

TEST_F(WeaponSystemTest, AGunsOwnCardsStillHoldWhenTheGunIsCarriedBack) {
    WeaponSystem& system = System();
    const UpgradeData& drum = Card("BlastgunAmmo");
    Player().Upgrade(drum);
    InHand(system).Upgrade(drum, Player().GetUpgradeLevel(drum));
    ASSERT_EQ(system.GetWeaponData().AmmoMax, 12);

    system.SwitchWeapon(ZapperId);
    system.SwitchWeapon(0);

    // +25 % on a magazine of 10 is 12.5, rounded half to even; back to 10 would lose the card.
    EXPECT_EQ(system.GetWeaponData().AmmoMax, 12);
}

TEST_F(WeaponSystemTest, AFireRateCardReachesTheCadenceWithUpdateStats) {
    for (bool updateStats : {false, true}) {
        SCOPED_TRACE(updateStats);
        WeaponSystem system(PlayerObject(), Container());
        ShotDriver& driver = Firing(system);
        StepUntil([&] { return driver.ShotFrames().size() == 1; });

        // +10 %: 143 a minute, 0.4196 s, every 17 frames.
        InHand(system).Upgrade(Card("GunFirerate"), 1);
        if (updateStats) {
            system.UpdateStats();
        }
        StepUntil([&] { return driver.ShotFrames().size() == 2; });

        EXPECT_EQ(driver.ShotFrames()[1], 18 + (updateStats ? 17 : 19));
        Discard(driver, system);
    }
}

TEST_F(WeaponSystemTest, SwitchingToAGunTheContentLacksKeepsTheGunInHand) {
    WeaponSystem& system = System();
    WeaponData& blaster = system.GetWeaponData();

    EXPECT_THROW(system.SwitchWeapon(42), std::runtime_error);

    EXPECT_EQ(&system.GetWeaponData(), &blaster);
    StepFrames(1);
    ASSERT_EQ(Container().ChildCount(), 1u);
    EXPECT_EQ(&Container().Child(0), &InHand(system).Owner());
}

} // namespace
} // namespace roomfall

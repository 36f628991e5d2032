/*
 * Runs the shopper against a live game session opened on the menu, checking both the controls it
 * chooses and what ends up in the store. OpenMenu comes first in each test of the fixture, because
 * it starts the session whose scene Shop and DearestGun read. Shop then alternates between asking
 * for one control and pressing it, so every choice is made on the menu as the previous press left
 * it. The tests compare the returned press list and the stored cash, bio, inventory and equipped
 * gun with the policy's promise.
 */
#include "autoplay/MenuShopper.h"

#include "flow/GameSessionFixture.h"
#include "platform/scene/Scene.h"
#include "platform/store/SettingsStore.h"
#include "vocabulary/SavedProgress.h"
#include "vocabulary/WeaponData.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace roomfall {
namespace {

TEST(ShopPolicyNamesTest, EveryNameReadsBackAsItsPolicyAndNothingElseDoes) {
    for (const std::string_view name : ShopPolicyNames()) {
        ASSERT_TRUE(ShopPolicyNamed(name).has_value()) << name;
    }
    EXPECT_EQ(ShopPolicyNamed("guns"), ShopPolicy::Guns);
    EXPECT_EQ(ShopPolicyNamed("all"), ShopPolicy::All);
    // Names match whole and by case: a capital letter or a longer name that starts with a valid
    // one must not be taken for it.
    for (const char* name : {"", "Guns", "guns-first", "nothing"}) {
        EXPECT_FALSE(ShopPolicyNamed(name).has_value()) << name;
    }
}

// The level scene's menu with cash for one dear gun and bio for two of the cheapest rows (4 each:
// damage and health), shopped by a policy whose presses are carried out at once.
class MenuShopperTest : public GameSessionFixture {
protected:
    static constexpr int MenuLevel = 3;

    void OpenMenu(int level, float cash, float bio) {
        // The progress is stored before StartSession so that the session starts with this level
        // and these balances.
        Store().SetInt(TotalLevelKey, level);
        Store().SetFloat(PlayerCashKey, cash);
        Store().SetFloat(PlayerBioKey, bio);
        StartSession();
        StepFrames(1);
        // A fatal assertion in a helper ends only the helper: the test goes on after it, already
        // marked as failed.
        ASSERT_EQ(State(), GameState::Menu);
    }

    // Presses the shopper's controls until it is done; each must be a control of the menu.
    std::vector<std::string> Shop(ShopPolicy policy) {
        MenuShopper shopper(7, policy);
        std::vector<std::string> presses;
        // The cap ends the loop for a shopper that never stops asking; the list then holds 50
        // presses and the tests that expect a short one fail.
        for (int press = 0; press < 50; ++press) {
            const std::optional<std::string> control = shopper.NextPress(GetScene());
            if (!control) {
                break;
            }
            presses.push_back(*control);
            EXPECT_TRUE(Session().PressControl(*control)) << *control;
            // A frame passes between a press and the next question, so the shopper looks at a menu
            // that has run since the purchase.
            StepFrames(1);
        }
        return presses;
    }

    // The dearest gun of the content that the menu unlocks at MenuLevel and 450 cash buys.
    const WeaponData* DearestGun() {
        const WeaponData* dearest = nullptr;
        for (const WeaponData* gun : GetScene().Services().Content.Records<WeaponData>()) {
            // Free guns are left out, and on equal cost the first record found stays. The result
            // is null when no gun qualifies, so callers check it before use.
            if (gun->NeedLevel <= MenuLevel && gun->Cost > 0 && gun->Cost <= 450 &&
                (!dearest || gun->Cost > dearest->Cost)) {
                dearest = gun;
            }
        }
        return dearest;
    }
};

TEST_F(MenuShopperTest, SavingBuysNothing) {
    OpenMenu(MenuLevel, 450.0f, 9.0f);

    EXPECT_TRUE(Shop(ShopPolicy::Save).empty());
    EXPECT_FLOAT_EQ(Store().GetFloat(PlayerCashKey), 450.0f);
    EXPECT_FLOAT_EQ(Store().GetFloat(PlayerBioKey), 9.0f);
}

TEST_F(MenuShopperTest, GunsBuysTheDearestGunItCanPayForAndEquipsIt) {
    OpenMenu(MenuLevel, 450.0f, 9.0f);
    const WeaponData* gun = DearestGun();
    ASSERT_NE(gun, nullptr);
    const std::string button = "Gun" + gun->Title;

    // The same button serves twice: the first press pays for the gun, the second equips it, and
    // then the shopper has nothing more to ask for.
    EXPECT_EQ(Shop(ShopPolicy::Guns), (std::vector<std::string>{button, button}));
    EXPECT_FLOAT_EQ(Store().GetFloat(PlayerCashKey), 450.0f - static_cast<float>(gun->Cost));
    EXPECT_EQ(Store().GetInt(WeaponInventoryKey(gun->ID)), 1);
    EXPECT_EQ(Store().GetInt(PlayerWeaponEquipKey), gun->ID);
    EXPECT_FLOAT_EQ(Store().GetFloat(PlayerBioKey), 9.0f) << "no bio is spent";
}

TEST_F(MenuShopperTest, WithCashForEveryGunItBuysThemAllEquipsTheDearestOnceAndStops) {
    constexpr int Level = 6;
    OpenMenu(Level, 100000.0f, 0.0f);
    const WeaponData* dearest = nullptr;
    std::size_t forSale = 0;
    for (const WeaponData* gun : GetScene().Services().Content.Records<WeaponData>()) {
        if (gun->NeedLevel <= Level && gun->Cost > 0) {
            ++forSale;
            if (!dearest || gun->Cost > dearest->Cost) {
                dearest = gun;
            }
        }
    }
    // With a single gun there would be no other one to switch to, and the count below would prove
    // nothing about switching.
    ASSERT_GE(forSale, 2u) << "the case needs two guns for sale";

    const std::vector<std::string> presses = Shop(ShopPolicy::Guns);

    // Every gun bought, and one press more that equips the dearest: the equipped card's hidden
    // button does not make the shopper switch back and forth between guns.
    EXPECT_EQ(presses.size(), forSale + 1);
    EXPECT_EQ(presses.back(), "Gun" + dearest->Title);
    EXPECT_EQ(Store().GetInt(PlayerWeaponEquipKey), dearest->ID);
}

TEST_F(MenuShopperTest, ALockedGunIsNotBought) {
    // Cash is plentiful here, so the level alone can hold a purchase back.
    OpenMenu(2, 100000.0f, 0.0f);
    for (const WeaponData* gun : GetScene().Services().Content.Records<WeaponData>()) {
        if (gun->NeedLevel > 2) {
            // Each pass goes on in the same session, after the purchases of the passes before it.
            for (const std::string& press : Shop(ShopPolicy::Guns)) {
                EXPECT_NE(press, "Gun" + gun->Title);
            }
            EXPECT_EQ(Store().GetInt(WeaponInventoryKey(gun->ID)), 0) << gun->Title;
        }
    }
}

TEST_F(MenuShopperTest, BioSpendsTheBioOnTheCheapestRowsUntilNoneIsAffordable) {
    OpenMenu(MenuLevel, 450.0f, 9.0f);

    const std::vector<std::string> presses = Shop(ShopPolicy::Bio);

    // From 9 bio, two rows at 4 each leave 1, which pays for no third. Both rows cost the same, so
    // either may be pressed, in any order.
    ASSERT_EQ(presses.size(), 2u);
    for (const std::string& press : presses) {
        EXPECT_TRUE(press == "BuyDamage" || press == "BuyHealth") << press;
    }
    EXPECT_FLOAT_EQ(Store().GetFloat(PlayerBioKey), 1.0f);
    EXPECT_FLOAT_EQ(Store().GetFloat(PlayerCashKey), 450.0f) << "no cash is spent";
}

TEST_F(MenuShopperTest, AllShopsForGunsFirstThenForBio) {
    OpenMenu(MenuLevel, 450.0f, 9.0f);

    const std::vector<std::string> presses = Shop(ShopPolicy::All);

    // Two presses buy and equip the gun, then two spend the bio, so indexes 0 and 2 are where each
    // half begins.
    ASSERT_EQ(presses.size(), 4u);
    EXPECT_EQ(presses[0].rfind("Gun", 0), 0u) << presses[0];
    EXPECT_EQ(presses[2].rfind("Buy", 0), 0u) << presses[2];
    EXPECT_FLOAT_EQ(Store().GetFloat(PlayerBioKey), 1.0f);
}

} // namespace
} // namespace roomfall

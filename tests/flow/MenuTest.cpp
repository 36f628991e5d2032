/*
 * Opens the menu that waits between levels and checks what it offers and what its controls save:
 * gun cards, bio upgrades, a purchase and muting. A test fills the store, starts the session,
 * presses controls by name and reads back the store and the labels. The last suite needs no menu
 * and checks the player level that a load leaves in the store.
 */
#include "flow/GameSessionFixture.h"
#include "flow/LevelManager.h"
#include "flow/MuteToggle.h"
#include "platform/audio/GlobalAudio.h"
#include "platform/scene/Scene.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/TextLabel.h"
#include "progression/ShopBio.h"
#include "progression/WeaponShopCard.h"
#include "vocabulary/SavedProgress.h"
#include "vocabulary/WeaponData.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <set>
#include <string>

namespace roomfall {
namespace {

using ::testing::UnorderedElementsAre;

// The level scene's menu between levels, as a store at the third level opens it.
class MenuTest : public GameSessionFixture {
protected:
    // Stores the third level because a fresh store would go straight into the game. The values
    // must be written before StartSession, which reads them.
    void OpenMenu(float cash = 0.0f, float bio = 0.0f) {
        Store().SetInt(TotalLevelKey, 3);
        Store().SetFloat(PlayerCashKey, cash);
        Store().SetFloat(PlayerBioKey, bio);
        StartSession();
        StepFrames(1);
        ASSERT_EQ(State(), GameState::Menu);
    }

    std::string Text(std::string_view path) { return Object(path).GetComponent<TextLabel>()->Text(); }
};

TEST_F(MenuTest, EveryGunOfTheContentHasOneCard) {
    OpenMenu();
    // A multiset keeps duplicates, so two cards for one gun count as 2 and fail just as a missing
    // card does.
    std::multiset<int> carded;
    for (const WeaponShopCard* card : GetScene().FindObjectsOfType<WeaponShopCard>()) {
        carded.insert(card->Weapon().ID);
    }
    for (const WeaponData* gun : GetScene().Services().Content.Records<WeaponData>()) {
        EXPECT_EQ(carded.count(gun->ID), 1u) << gun->Title << " needs exactly one card in Canvas/Menu/Guns";
    }
}

TEST_F(MenuTest, TheBioShopSellsEveryUpgradeTheGameReads) {
    OpenMenu();
    std::vector<std::string> keys;
    for (const ShopBio* row : GetScene().FindObjectsOfType<ShopBio>()) {
        keys.push_back(row->UpgradeName());
    }
    // The order is free but the set is exact: a missing, doubled or additional row fails.
    EXPECT_THAT(keys, UnorderedElementsAre(DamageUpgradeKey, HealthUpgradeKey, CritChanceUpgradeKey,
                                           MovementUpgradeKey, BioBoostUpgradeKey, UpgradeXPKey));
}

TEST_F(MenuTest, APurchaseByNameIsSavedAtOnceAndShownOnEveryCounter) {
    OpenMenu(12.9f, 10.0f);
    EXPECT_EQ(Text("Canvas/Menu/CashCounter"), "12");
    EXPECT_EQ(Text("Canvas/Menu/BioCounter"), "10");
    // Read before the press, so that it is the price this purchase pays.
    const float price = GetScene().Find("Canvas/Menu/Bio/BuyDamageRow")->GetComponent<ShopBio>()->Cost();

    ASSERT_TRUE(Session().PressControl("BuyDamage"));

    EXPECT_GT(Store().GetFloat(DamageUpgradeKey), 0.0f);
    // Rounded down like the counters: a price of 2.5 would leave 7.5 and show 7. No frame runs
    // between the press and these checks, so both counters must change within the press.
    const std::string left = std::to_string(static_cast<int>(10.0f - price));
    EXPECT_EQ(Text("Canvas/Menu/BioCounter"), left);
    EXPECT_EQ(Text("Canvas/GameScreen/BioCounter"), left);
}

TEST_F(MenuTest, MutingIsSavedAndHoldsOnTheNextLoad) {
    OpenMenu();
    ASSERT_FALSE(GetScene().Services().Audio.IsPaused());

    ASSERT_TRUE(Session().PressControl("Mute"));
    EXPECT_TRUE(GetScene().Services().Audio.IsPaused());
    EXPECT_EQ(Store().GetInt(SoundMutedKey), 1);
    EXPECT_EQ(Text("Canvas/Menu/Mute/Label"), "Sound off");

    // After another load the menu must open with the saved state on its label as well as in the
    // sound.
    Manager().LoadNextLevel();
    StepFrames(2);
    EXPECT_TRUE(GetScene().Services().Audio.IsPaused()) << "the new load stays silent";
    EXPECT_EQ(Text("Canvas/Menu/Mute/Label"), "Sound off");

    ASSERT_TRUE(Session().PressControl("Mute"));
    EXPECT_FALSE(GetScene().Services().Audio.IsPaused());
    EXPECT_EQ(Store().GetInt(SoundMutedKey), 0);
}

struct PlayerLevelCase {
    std::string Name;
    // Stored before the load; 0 leaves the key unwritten.
    int TotalLevel;
    int StoredPlayerLevel;
    int PlayerLevel;
};

void PrintTo(const PlayerLevelCase& c, std::ostream* out) {
    *out << c.Name;
}

class PlayerLevelTest : public GameSessionFixture, public ::testing::WithParamInterface<PlayerLevelCase> {};

TEST_P(PlayerLevelTest, IsTheLevelsReachedSoFarAndNeverFalls) {
    const PlayerLevelCase& c = GetParam();
    if (c.TotalLevel > 0) {
        Store().SetInt(TotalLevelKey, c.TotalLevel);
    }
    Store().SetInt(PlayerLevelKey, c.StoredPlayerLevel);

    StartSession();

    EXPECT_EQ(Store().GetInt(PlayerLevelKey), c.PlayerLevel);
}

// The result is the greater of the stored player level and TotalLevel less one: 3 with 0 stored
// gives 2, while 3 with 5 stored keeps 5. A fresh store starts at TotalLevel 1, which gives 0.
INSTANTIATE_TEST_SUITE_P(Cases, PlayerLevelTest,
                         ::testing::Values(PlayerLevelCase{"AFreshStoreIsLevelZero", 0, 0, 0},
                                           PlayerLevelCase{"TheThirdLevelIsLevelTwo", 3, 0, 2},
                                           PlayerLevelCase{"ALevelBelowTheBestKeepsTheBest", 3, 5, 5}),
                         [](const ::testing::TestParamInfo<PlayerLevelCase>& info) {
                             return info.param.Name;
                         });

} // namespace
} // namespace roomfall

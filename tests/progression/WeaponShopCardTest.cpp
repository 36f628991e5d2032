/*
 * Runs shop cards inside a playable arena and checks two things: what a card shows for a given
 * saved state, and what a tap on it does to the cash, the guns' saved states and the equipped
 * gun's ID. A test first writes the store, then calls StartShop, which builds a content folder
 * with cards and gun records and starts a session on it. Results are read back both from the scene
 * (labels, bars, which objects are active) and from the store. The cards share that store, so
 * several tests tap one card and then check another.
 */
#include "progression/WeaponShopCard.h"

#include "flow/ContentVariant.h"
#include "platform/scene/Scene.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TextLabel.h"
#include "player/PlayerArena.h"
#include "vocabulary/SavedProgress.h"

#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

namespace roomfall {
namespace {

// The three colours differ from one another, so a card that picks the wrong one for its state
// fails the comparison.
constexpr glm::vec4 CanEquip{0.1f, 0.2f, 0.3f, 1.0f};
constexpr glm::vec4 CanBuy{0.0f, 1.0f, 0.0f, 1.0f};
constexpr glm::vec4 NoCash{1.0f, 0.0f, 0.0f, 1.0f};

// Two guns of their own beside the game's: "Pea" (ID 12, 150 cash, unlocked from the start, 2.5 shots
// a minute) and "Bolt" (ID 13, 300 cash, unlocked at player level 2, 3.5 shots a minute), each with a
// card in the arena's canvas, and a card for the starting gun ("Blaster").
class WeaponShopCardTest : public PlayerArenaTest {
protected:
    // Both IDs must differ from each other and from 0, the starting gun's, because the ID selects
    // the store key that holds a gun's state.
    static constexpr int PeaId = 12;
    static constexpr int BoltId = 13;

    // The order matters: the variant creates the folder, AddGun writes records into it, and only
    // then does the session load it. Whatever a test wants the cards to find at the start must be
    // in the store before this call.
    void StartShop() {
        _content = std::make_unique<ContentVariant>([](nlohmann::json& scene) {
            scene = ArenaScene();
            nlohmann::json& canvas = ArenaObject(scene, "Canvas")["children"];
            for (const char* gun : {"Pea", "Bolt", "Blaster"}) {
                canvas.push_back(CardObject(gun));
            }
            // The purchase test reads this label to see that the cash shown follows the cash
            // saved.
            canvas.push_back(nlohmann::json::parse(R"({
              "name": "MenuCash", "tag": "CashCount", "components": [{"type": "UiRect"}, {"type": "TextLabel"}]
            })"));
        });
        AddGun("Pea", PeaId, 150, 1, 2.5f);
        // NeedLevel is 3, yet a saved player level of 2 is enough. Saved levels count from 0, so a
        // gun is unlocked once the level reaches NeedLevel - 1.
        AddGun("Bolt", BoltId, 300, 3, 3.5f);
        StartSession(_content->Folder());
        StepFrames(1);
    }

    // Finds the card by the "<gun>Card" name that CardObject gives it, so the argument has to be
    // one of the three names listed in StartShop.
    WeaponShopCard& Card(const std::string& gun) {
        return *Object("Canvas/" + gun + "Card").GetComponent<WeaponShopCard>();
    }
    const TextLabel& Label(const std::string& gun, const std::string& part) {
        return *Object("Canvas/" + gun + "Card/" + part).GetComponent<TextLabel>();
    }
    const Slider& Bar(const std::string& gun, const std::string& part) {
        return *Object("Canvas/" + gun + "Card/" + part).GetComponent<Slider>();
    }
    // Reads the saved state rather than anything the card holds. In these tests 0 is a gun not
    // owned, 1 one that is owned and 2 one that is in use.
    int State(int id) { return Store().GetInt(WeaponInventoryKey(id)); }
    bool Shown(const std::string& gun, const std::string& part) {
        return IsActive("Canvas/" + gun + "Card/" + part);
    }

private:
    // Builds a card together with all the objects its fields refer to. The fields hold full paths
    // from the canvas, so the children's names and the card's own name must stay in step with
    // them, and with the paths that Label, Bar and Shown put together.
    static nlohmann::json CardObject(const std::string& gun) {
        const std::string base = "Canvas/" + gun + "Card/";
        auto label = [](const std::string& name) {
            return nlohmann::json{
                {"name", name},
                {"components", nlohmann::json::array({{{"type", "UiRect"}}, {{"type", "TextLabel"}}})}};
        };
        auto slider = [](const std::string& name) {
            return nlohmann::json{
                {"name", name},
                {"components", nlohmann::json::array({{{"type", "UiRect"}}, {{"type", "Slider"}}})}};
        };
        // The price label is a child of the button, hence the longer path "Button/Price" in
        // _costText and in the tests.
        nlohmann::json button = {
            {"name", "Button"},
            {"components", nlohmann::json::array({{{"type", "UiRect"}}, {{"type", "Button"}}})},
            {"children", nlohmann::json::array({label("Price")})}};
        return {{"name", gun + "Card"},
                {"components",
                 nlohmann::json::array({{{"type", "WeaponShopCard"},
                                         {"_colorCanEquip", {CanEquip.r, CanEquip.g, CanEquip.b, CanEquip.a}},
                                         {"_colorCanBuy", {CanBuy.r, CanBuy.g, CanBuy.b, CanBuy.a}},
                                         {"_colorNoCash", {NoCash.r, NoCash.g, NoCash.b, NoCash.a}},
                                         {"_weaponData", gun},
                                         {"_weaponName", base + "Name"},
                                         {"_weaponIcon", base + "Icon"},
                                         {"_weaponIconShadow", base + "Shadow"},
                                         {"_weaponDamage", base + "Damage"},
                                         {"_weaponDamageSlider", base + "DamageBar"},
                                         {"_weaponFireRate", base + "Rate"},
                                         {"_weaponFireRateSlider", base + "RateBar"},
                                         {"_weaponRange", base + "Range"},
                                         {"_weaponRangeSlider", base + "RangeBar"},
                                         {"_unlockInfo", base + "Unlock"},
                                         {"_usingInfo", base + "InUse"},
                                         {"_costText", base + "Button/Price"}}})},
                {"children",
                 nlohmann::json::array({label("Name"), label("Icon"), label("Shadow"), label("Damage"),
                                        slider("DamageBar"), label("Rate"), slider("RateBar"), label("Range"),
                                        slider("RangeBar"), label("Unlock"), label("InUse"), button})}};
    }

    // A gun record made from the starting gun's, with its own identity, price, level and fire rate.
    void AddGun(const std::string& name, int id, int cost, int needLevel, float fireRate) {
        const std::filesystem::path folder = _content->Folder() / "WeaponData";
        std::ifstream source(folder / "Blaster.json");
        nlohmann::json record = nlohmann::json::parse(source);
        record["Title"] = name;
        record["ID"] = id;
        record["Cost"] = cost;
        record["NeedLevel"] = needLevel;
        record["FireRate"] = fireRate;
        // 12.5 and 6.5, like the fire rates 2.5 and 3.5, have exact binary forms, which lets the
        // bars be compared with EXPECT_EQ instead of a tolerance.
        record["Damage"] = 12.5;
        record["Range"] = 6.5;
        record["Icon"] = "<icon=dot>" + name;
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before the session reads the folder.
        std::ofstream(folder / (name + ".json")) << record.dump();
    }

    std::unique_ptr<ContentVariant> _content;
};

// The two rates are both halves on purpose. 2.5 goes down to 2 and 3.5 goes up to 4, while
// rounding halves upward would show 3 for the first, and cutting off the fraction would show 3 for
// the second.
TEST_F(WeaponShopCardTest, ShowsTheGunsBaseStatisticsWithTheFireRateRoundedHalfToEven) {
    StartShop();

    EXPECT_EQ(Label("Pea", "Name").Text(), "Pea");
    EXPECT_EQ(Label("Pea", "Icon").Text(), "<icon=dot>Pea");
    EXPECT_EQ(Label("Pea", "Shadow").Text(), "<icon=dot>Pea");
    EXPECT_EQ(Label("Pea", "Damage").Text(), "12.5");
    EXPECT_EQ(Label("Pea", "Range").Text(), "6.5");
    EXPECT_EQ(Label("Pea", "Rate").Text(), "2");
    EXPECT_EQ(Label("Bolt", "Rate").Text(), "4");
    // The text gives NeedLevel itself, 3, not the saved level of 2 that satisfies it.
    EXPECT_EQ(Label("Bolt", "Unlock").Text(), "Unlocks at level <color=#FFB631>3</color>");
    // Pea is not equipped here, so this text is filled in whether or not the card is showing it.
    EXPECT_EQ(Label("Pea", "InUse").Text(), "Equipped");
    // The bars take the raw statistic: Bolt's rate bar stands at 3.5 although its label reads 4.
    const struct {
        const char* Part;
        float Max;
        float Value;
    } bars[] = {{"DamageBar", 100.0f, 12.5f}, {"RateBar", 1000.0f, 3.5f}, {"RangeBar", 20.0f, 6.5f}};
    for (const auto& bar : bars) {
        EXPECT_EQ(Bar("Bolt", bar.Part).MaxValue(), bar.Max) << bar.Part;
        EXPECT_EQ(Bar("Bolt", bar.Part).Value(), bar.Value) << bar.Part;
    }
}

// One saved situation and the look it must give. ButtonText and TextColor are compared only when
// ButtonShown is true, so rows without a button leave them empty.
struct ButtonCase {
    std::string Name;
    std::string Gun;
    int PlayerLevel;
    int State;
    // Whether the store names the gun as the one equipped.
    bool Equipped;
    float Cash;
    bool ButtonShown;
    std::string ButtonText;
    glm::vec4 TextColor;
    bool UnlockShown;
    bool InUseShown;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of the
// bytes of the struct.
void PrintTo(const ButtonCase& c, std::ostream* out) {
    *out << c.Name;
}

class WeaponShopCardButtonTest : public WeaponShopCardTest,
                                 public ::testing::WithParamInterface<ButtonCase> {};

// Everything is written to the store before StartShop, so the card has to work out its look from
// saved data alone, with no tap involved.
TEST_P(WeaponShopCardButtonTest, FollowsTheSavedStateAndThePlayersLevel) {
    const ButtonCase& c = GetParam();
    Store().SetInt(PlayerLevelKey, c.PlayerLevel);
    const int id = c.Gun == "Pea" ? PeaId : BoltId;
    Store().SetInt(WeaponInventoryKey(id), c.State);
    // When this is skipped the key stays unset and reads as 0, which is the starting gun's ID, so
    // neither Pea nor Bolt counts as equipped.
    if (c.Equipped) {
        Store().SetInt(PlayerWeaponEquipKey, id);
    }
    Store().SetFloat(PlayerCashKey, c.Cash);
    StartShop();

    // The card's own answer and the button object's activity are checked separately, so the two
    // cannot drift apart unnoticed.
    EXPECT_EQ(Card(c.Gun).ButtonShown(), c.ButtonShown);
    EXPECT_EQ(Shown(c.Gun, "Button"), c.ButtonShown);
    EXPECT_EQ(Shown(c.Gun, "Unlock"), c.UnlockShown);
    EXPECT_EQ(Shown(c.Gun, "InUse"), c.InUseShown);
    if (c.ButtonShown) {
        EXPECT_EQ(Label(c.Gun, "Button/Price").Text(), c.ButtonText);
        EXPECT_EQ(Label(c.Gun, "Button/Price").Color(), c.TextColor);
    }
}

// The rows sit on both sides of each limit. Bolt is locked at level 1 and for sale at level 2; 300
// cash covers its price of 300 and 299.9 does not. The level also outranks ownership: an owned
// Bolt at level 0 shows the unlock text and no button. Row names become test names, so they must
// be unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Cases, WeaponShopCardButtonTest,
    ::testing::Values(
        ButtonCase{"NeedLevelOneIsUnlockedAtLevelZero", "Pea", 0, 0, false, 0.0f, true, "150$", NoCash, false,
                   false},
        ButtonCase{
            "NeedLevelThreeIsLockedAtLevelOne", "Bolt", 1, 0, false, 1000.0f, false, "", {}, true, false},
        ButtonCase{"NeedLevelThreeUnlocksAtLevelTwo", "Bolt", 2, 0, false, 1000.0f, true, "300$", CanBuy,
                   false, false},
        ButtonCase{"CashEqualToThePriceCanBuy", "Bolt", 2, 0, false, 300.0f, true, "300$", CanBuy, false,
                   false},
        ButtonCase{"CashJustShortOfThePrice", "Bolt", 2, 0, false, 299.9f, true, "300$", NoCash, false,
                   false},
        ButtonCase{"AnOwnedGunCanBeEquipped", "Pea", 0, 1, false, 0.0f, true, "Equip", CanEquip, false,
                   false},
        // Used in the last run, but another gun is the one saved as equipped.
        ButtonCase{"AGunInUseButNotEquippedCanBeEquipped", "Pea", 0, 2, false, 0.0f, true, "Equip", CanEquip,
                   false, false},
        ButtonCase{"TheEquippedGunShowsEquipped", "Pea", 0, 1, true, 0.0f, false, "", {}, false, true},
        ButtonCase{"TheEquippedGunInUseShowsEquipped", "Pea", 0, 2, true, 0.0f, false, "", {}, false, true},
        // A gun saved as equipped but not owned is not what the next run starts with.
        ButtonCase{"AnEquippedGunNotOwnedIsForSale", "Pea", 0, 0, true, 150.0f, true, "150$", CanBuy, false,
                   false},
        ButtonCase{
            "AnOwnedGunAboveThePlayersLevelIsLocked", "Bolt", 0, 1, false, 0.0f, false, "", {}, true, false}),
    [](const ::testing::TestParamInfo<ButtonCase>& info) { return info.param.Name; });

// Follows the cash through two purchases: 450 - 150 leaves 300, which is exactly Bolt's price, and
// 300 - 300 leaves 0.
TEST_F(WeaponShopCardTest, BuyingTakesThePriceAndSavesTheGunAsOwned) {
    Store().SetFloat(PlayerCashKey, 450.0f);
    Store().SetInt(PlayerLevelKey, 2);
    StartShop();
    ASSERT_EQ(Label("Bolt", "Button/Price").Color(), CanBuy);

    Card("Pea").SelectWeapon();

    EXPECT_FLOAT_EQ(Store().GetFloat(PlayerCashKey), 300.0f);
    EXPECT_EQ(State(PeaId), 1);
    EXPECT_EQ(Store().GetInt(PlayerWeaponEquipKey), 0) << "buying does not equip";
    EXPECT_EQ(Label("Pea", "Button/Price").Text(), "Equip");
    EXPECT_EQ(Label("Pea", "Button/Price").Color(), CanEquip);
    EXPECT_EQ(Object("Canvas/MenuCash").GetComponent<TextLabel>()->Text(), "300");
    EXPECT_EQ(Label("Bolt", "Button/Price").Color(), CanBuy) << "300 left is still enough for the other gun";

    // Spends the whole balance, which shows that the purchase itself, and not just the colour,
    // accepts cash equal to the price.
    Card("Bolt").SelectWeapon();
    EXPECT_FLOAT_EQ(Store().GetFloat(PlayerCashKey), 0.0f);
    EXPECT_EQ(State(BoltId), 1);
}

// One unit short of Pea's price of 150, so the tap must leave cash, state and label as they were.
TEST_F(WeaponShopCardTest, WithoutEnoughCashNothingIsBought) {
    Store().SetFloat(PlayerCashKey, 149.0f);
    StartShop();

    Card("Pea").SelectWeapon();

    EXPECT_FLOAT_EQ(Store().GetFloat(PlayerCashKey), 149.0f);
    EXPECT_EQ(State(PeaId), 0);
    EXPECT_EQ(Label("Pea", "Button/Price").Text(), "150$");
}

TEST_F(WeaponShopCardTest, EquippingDemotesEveryOtherGunInUse) {
    // Bolt's card needs this level. Below it the card would show the unlock text, and the check
    // for its button in the loop at the end would fail.
    Store().SetInt(PlayerLevelKey, 2);
    Store().SetInt(WeaponInventoryKey(PeaId), 1);
    Store().SetInt(WeaponInventoryKey(BoltId), 2);
    StartShop();
    // The run has started with the starting gun, which the weapon system marks as in use too.
    ASSERT_EQ(State(0), 2);
    // The run marks the starting gun in the store by itself, so the card is told to read its state
    // again before its look is checked.
    Card("Blaster").UpdateBuyInfo();
    ASSERT_TRUE(Shown("Blaster", "InUse"));

    Card("Pea").SelectWeapon();

    EXPECT_EQ(Store().GetInt(PlayerWeaponEquipKey), PeaId);
    EXPECT_EQ(State(PeaId), 1) << "the equipped card's own state stays";
    EXPECT_TRUE(Shown("Pea", "InUse")) << "the card says it is equipped";
    EXPECT_FALSE(Card("Pea").ButtonShown());
    // Covers a gun that was in use in the loaded save and one that the running session marked.
    // Both drop from 2 to 1, which keeps them owned, and their cards offer them again without
    // being tapped.
    for (const auto& [gun, id] : {std::pair{"Bolt", BoltId}, std::pair{"Blaster", 0}}) {
        EXPECT_EQ(State(id), 1) << gun;
        EXPECT_TRUE(Shown(gun, "Button")) << gun;
        EXPECT_FALSE(Shown(gun, "InUse")) << gun;
        EXPECT_EQ(Label(gun, "Button/Price").Text(), "Equip") << gun;
    }
}

// The starting values make any wrong action visible: equipping would demote Bolt from 2 to 1, and
// buying would take 150 from the 1000 cash.
TEST_F(WeaponShopCardTest, ATapOnTheEquippedGunChangesNothing) {
    Store().SetInt(WeaponInventoryKey(PeaId), 2);
    Store().SetInt(WeaponInventoryKey(BoltId), 2);
    Store().SetInt(PlayerWeaponEquipKey, PeaId);
    Store().SetFloat(PlayerCashKey, 1000.0f);
    StartShop();

    Card("Pea").SelectWeapon();

    EXPECT_EQ(State(PeaId), 2);
    EXPECT_EQ(State(BoltId), 2);
    EXPECT_EQ(Store().GetInt(PlayerWeaponEquipKey), PeaId);
    EXPECT_FLOAT_EQ(Store().GetFloat(PlayerCashKey), 1000.0f);
    EXPECT_TRUE(Shown("Pea", "InUse"));
}

// The starting gun's ID is 0, the same value an unset key reads as, so the test equips Pea first
// to make the change back to 0 observable.
TEST_F(WeaponShopCardTest, EquippingTheGunEveryPlayerHasMovesEquippedBackToIt) {
    Store().SetInt(WeaponInventoryKey(PeaId), 1);
    Store().SetInt(PlayerWeaponEquipKey, PeaId);
    StartShop();
    Card("Blaster").UpdateBuyInfo();
    ASSERT_TRUE(Shown("Pea", "InUse"));
    ASSERT_EQ(Label("Blaster", "Button/Price").Text(), "Equip");

    Card("Blaster").SelectWeapon();

    EXPECT_EQ(Store().GetInt(PlayerWeaponEquipKey), 0);
    EXPECT_TRUE(Shown("Blaster", "InUse"));
    // Nothing here touches Pea's card after the tap on Blaster's, so the tap has to refresh the
    // other cards too.
    EXPECT_FALSE(Shown("Pea", "InUse"));
    EXPECT_EQ(Label("Pea", "Button/Price").Text(), "Equip");
}

// 350 covers either gun, but after Pea's 150 only 200 is left against Bolt's 300. Bolt's card must
// change colour although only Pea's was tapped.
TEST_F(WeaponShopCardTest, APurchaseShowsThePricesTheCashLeftNoLongerCoversInTheNoCashColour) {
    Store().SetFloat(PlayerCashKey, 350.0f);
    Store().SetInt(PlayerLevelKey, 2);
    StartShop();
    ASSERT_EQ(Label("Bolt", "Button/Price").Color(), CanBuy);

    Card("Pea").SelectWeapon();

    EXPECT_EQ(Label("Bolt", "Button/Price").Color(), NoCash) << "200 left";
}

} // namespace
} // namespace roomfall

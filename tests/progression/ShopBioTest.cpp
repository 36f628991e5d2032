/*
 * Checks the price formula of a bio upgrade and the shop row that sells it. A test first writes
 * the bio and the upgrade's value to the store, then starts an arena whose canvas holds the row,
 * since the row shows what it finds there when it opens. Buy takes the price from the bio, adds
 * the step to the value and updates the texts, the dimming and the bio counter. The tests then
 * compare the store with what the row shows.
 */
#include "progression/ShopBio.h"

#include "platform/scene/Scene.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/TextLabel.h"
#include "player/PlayerArena.h"
#include "vocabulary/SavedProgress.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace roomfall {
namespace {

struct PriceCase {
    float Base;
    int StepCost;
    float Value;
    float Price;
};

// The base grows by the step cost in percent for each point of value: 50 at 20% and a value of 3
// gives 80. The fraction is dropped, so a base of 99.5 costs 99.
TEST(ShopBioPriceTest, GrowsWithTheValueInSinglePrecision) {
    const PriceCase cases[] = {
        {100.0f, 10, 0.0f, 100.0f},
        {100.0f, 10, 1.0f, 110.0f},
        {100.0f, 10, 85.0f, 950.0f},
        // 8.4f and 8.9f lie just below their decimals: one below the plain formula.
        {100.0f, 10, 84.0f, 939.0f},
        {100.0f, 10, 89.0f, 989.0f},
        {50.0f, 20, 3.0f, 80.0f},
        {75.0f, 0, 40.0f, 75.0f},
        {99.5f, 10, 0.0f, 99.0f},
    };
    for (const PriceCase& c : cases) {
        EXPECT_EQ(ShopBio::PriceFor(c.Base, c.StepCost, c.Value), c.Price)
            << c.Base << " base, " << c.StepCost << "% a step, at " << c.Value;
    }
}

struct RowCase {
    std::string Name;
    // The row's key before the screen opens; nullopt leaves it missing.
    std::optional<float> Value;
    float Bio;
    int Step;
    float Max;
    // Taps on the row's button.
    int Taps;
    float ValueAfter;
    float BioAfter;
    std::string LevelText;
    std::string PriceText;
    bool Open;
    // Open, and the bio left short of the price.
    bool Dimmed;
};

void PrintTo(const RowCase& c, std::ostream* out) {
    *out << c.Name;
}

// One bio shop row for "damage" with the default prices, and a bio counter tagged as the screen's.
class ShopBioTest : public PlayerArenaTest, public ::testing::WithParamInterface<RowCase> {
protected:
    void StartRow(int step, float max) {
        StartArena([&](nlohmann::json& scene) {
            nlohmann::json row = nlohmann::json::parse(R"({
              "name": "Row",
              "components": [{"type": "ShopBio", "_upgradeName": "damage", "_costText": "Canvas/Row/Price",
                              "_level": "Canvas/Row/Value"}],
              "children": [
                {"name": "Price", "components": [{"type": "UiRect"}, {"type": "TextLabel"}]},
                {"name": "Value", "components": [{"type": "UiRect"}, {"type": "TextLabel"}]}
              ]
            })");
            // Step and maximum are written into the parsed row before it joins the canvas. The
            // prices are left out, so the component's defaults apply: 100 at first and 10 more per
            // point.
            row["components"][0]["_upgradeStep"] = step;
            row["components"][0]["_upgradeMax"] = max;
            ArenaObject(scene, "Canvas")["children"].push_back(row);
            ArenaObject(scene, "Canvas")["children"].push_back(nlohmann::json::parse(R"({
              "name": "BioCount", "tag": "XPCount", "components": [{"type": "UiRect"}, {"type": "TextLabel"}]
            })"));
        });
    }

    ShopBio& Row() { return *Object("Canvas/Row").GetComponent<ShopBio>(); }
    std::string Text(std::string_view path) { return Object(path).GetComponent<TextLabel>()->Text(); }
};

TEST_P(ShopBioTest, SellsOneStepForItsPrice) {
    const RowCase& c = GetParam();
    // Both keys are written before the row starts. A case without a value tests a store that does
    // not hold the key, which has to show as +0% and read back as 0.
    if (c.Value) {
        Store().SetFloat(DamageUpgradeKey, *c.Value);
    }
    Store().SetFloat(PlayerBioKey, c.Bio);
    StartRow(c.Step, c.Max);

    // Buy is called for each tap even if the bio is short or the row is closed, so these cases
    // show that such a tap changes nothing.
    for (int tap = 0; tap < c.Taps; ++tap) {
        Row().Buy();
    }

    EXPECT_FLOAT_EQ(Store().GetFloat(DamageUpgradeKey), c.ValueAfter);
    EXPECT_FLOAT_EQ(Store().GetFloat(PlayerBioKey), c.BioAfter);
    EXPECT_EQ(Text("Canvas/Row/Value"), c.LevelText);
    EXPECT_EQ(Text("Canvas/Row/Price"), c.PriceText);
    EXPECT_EQ(Row().IsOpen(), c.Open);
    // The price label is shown just as long as the row is open.
    EXPECT_EQ(IsActive("Canvas/Row/Price"), c.Open);
    EXPECT_EQ(Row().IsDimmed(), c.Dimmed);
}

// Three taps from 0 cost 100, 110 and 120, so 1000 bio becomes 670 and the next price is 130. From
// 99 the step costs 1090, which leaves 3910 of 5000; the second tap finds the row at its maximum
// and takes nothing. A balance of 99.9 is not rounded up to meet a price of 100.
INSTANTIATE_TEST_SUITE_P(
    Cases, ShopBioTest,
    ::testing::Values(
        RowCase{"AFreshStoreShowsNoneAtTheBasePrice", std::nullopt, 0.0f, 1, 100.0f, 0, 0.0f, 0.0f, "+0%",
                "100", true, true},
        RowCase{"BioEqualToThePriceIsEnough", 0.0f, 100.0f, 1, 100.0f, 1, 1.0f, 0.0f, "+1%", "110", true,
                true},
        RowCase{"TooLittleBioBuysNothing", 0.0f, 99.9f, 1, 100.0f, 3, 0.0f, 99.9f, "+0%", "100", true, true},
        RowCase{"EachStepRaisesThePrice", 0.0f, 1000.0f, 1, 100.0f, 3, 3.0f, 670.0f, "+3%", "130", true,
                false},
        RowCase{"AtEightyFourThePriceIsOneBelowThePlainFormula", 84.0f, 939.0f, 1, 100.0f, 1, 85.0f, 0.0f,
                "+85%", "950", true, true},
        RowCase{"AtEightyNineToo", 89.0f, 0.0f, 1, 100.0f, 0, 89.0f, 0.0f, "+89%", "989", true, true},
        RowCase{"TheHundredthStepShowsMaxAndCloses", 99.0f, 5000.0f, 1, 100.0f, 2, 100.0f, 3910.0f, "MAX",
                "1100", false, false},
        RowCase{"AStepPastTheMaximumLeavesTheRowOpen", 99.0f, 5000.0f, 3, 100.0f, 1, 102.0f, 3910.0f, "+102%",
                "1120", true, false},
        RowCase{"ARowAtItsMaximumStaysClosedOnTheNextVisit", 100.0f, 5000.0f, 1, 100.0f, 1, 100.0f, 5000.0f,
                "MAX", "1100", false, false},
        RowCase{"FractionalValuesShowAsTheyAre", 2.5f, 0.0f, 1, 100.0f, 0, 2.5f, 0.0f, "+2.5%", "125", true,
                true}),
    [](const ::testing::TestParamInfo<RowCase>& info) { return info.param.Name; });

TEST_F(ShopBioTest, ADimmedRowShowsItsOwnColoursAtALowerOpacityAndBrightensOnceItCanBeBought) {
    Store().SetFloat(PlayerBioKey, 0.0f);
    StartRow(1, 100.0f);
    TextLabel& price = *Object("Canvas/Row/Price").GetComponent<TextLabel>();
    ASSERT_TRUE(Row().IsDimmed());
    const glm::vec4 bright(1.0f);
    // The label's colour stays white and just its alpha drops, so dimming does not replace the
    // colour with another.
    EXPECT_EQ(price.Color(), glm::vec4(1.0f, 1.0f, 1.0f, ShopBio::DimmedOpacity));

    Store().SetFloat(PlayerBioKey, 100.0f);
    // The test changes the store directly, without a purchase, so it has to ask the row to compare
    // the bio with its price again.
    Row().Refresh();
    EXPECT_FALSE(Row().IsDimmed());
    EXPECT_EQ(price.Color(), bright);
}

TEST_F(ShopBioTest, APurchaseDimsEveryRowTheBioLeftNoLongerCovers) {
    Store().SetFloat(PlayerBioKey, 150.0f);
    StartRow(1, 100.0f);
    // A copy of the row, on its own price label, at the same first price of 100.
    GameObject& other = GetScene().Instantiate(Row().Owner(), Row().Owner().Parent());
    // The copy gets a frame to start before its state is read.
    StepFrames(1);
    ShopBio& second = *other.GetComponent<ShopBio>();
    // With 150 bio the copy can be bought at first, so its dimming below has to come from the
    // purchase made on the other row.
    ASSERT_FALSE(second.IsDimmed());

    Row().Buy();

    EXPECT_TRUE(Row().IsDimmed()) << "50 left of a price of 110";
    EXPECT_TRUE(second.IsDimmed()) << "50 left of a price of 100";
}

TEST_F(ShopBioTest, APurchaseShowsTheBioLeftOnTheCounter) {
    Store().SetFloat(PlayerBioKey, 250.7f);
    StartRow(1, 100.0f);

    Row().Buy();

    // The store is left with about 150.7, and the counter drops the fraction instead of rounding
    // to 151. No frame is stepped, so Buy itself has to update the text.
    EXPECT_EQ(Text("Canvas/BioCount"), "150");
}

} // namespace
} // namespace roomfall

/*
 * Checks that earning and spending either currency changes the stored balance and the counters on
 * screen together. The fixture fills the store, then starts the arena with extra counters added to
 * its canvas. Each case makes one move through a fresh wallet and compares the store, the wallet's
 * own reading and the label texts. The other currency and an inactive counter must come through
 * unchanged.
 */
#include "player/Wallet.h"

#include "platform/scene/CaseName.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/TextLabel.h"
#include "player/PlayerArena.h"
#include "vocabulary/SavedProgress.h"

#include <gtest/gtest.h>
#include <string>

namespace roomfall {
namespace {

enum class WalletMove { EarnCash, SpendCash, EarnBio, SpendBio };

// One move and what it must leave behind. Cash and Bio are the balances after the move, not the
// amounts moved, so each case also states the currency that stays put.
struct WalletCase {
    std::string Name;
    WalletMove Move;
    float Amount;
    float Cash;
    float Bio;
    // Every counter of the moved currency shows the new balance, rounded down.
    std::string Text;
};

void PrintTo(const WalletCase& c, std::ostream* out) {
    *out << c.Name;
}

// The arena with a second pair of counters tagged as the menu's are, one more hidden cash counter,
// and a store holding 20 cash and 8 bio.
class WalletTest : public PlayerArenaTest, public ::testing::WithParamInterface<WalletCase> {
protected:
    // The balances are written before the arena starts, so they are already there when its
    // components first run.
    void SetUp() override {
        PlayerArenaTest::SetUp();
        Store().SetFloat(PlayerCashKey, 20.0f);
        Store().SetFloat(PlayerBioKey, 8.0f);
        StartArena([](nlohmann::json& scene) {
            // Builds a counter as scene data. The tag says which currency it belongs to, and the
            // dash is a text no balance produces, so an untouched label can be told from an
            // updated one.
            auto label = [](const char* name, const char* tag, bool active) {
                return nlohmann::json{
                    {"name", name},
                    {"tag", tag},
                    {"active", active},
                    {"components", {{{"type", "UiRect"}}, {{"type", "TextLabel"}, {"_text", "-"}}}}};
            };
            nlohmann::json& children = ArenaObject(scene, "Canvas")["children"];
            children.push_back(label("MenuCash", "CashCount", true));
            children.push_back(label("MenuBio", "XPCount", true));
            children.push_back(label("HiddenCash", "CashCount", false));
        });
    }

    // The path must name an object with a label, since neither lookup is checked. It reaches
    // inactive objects too, which the check on the hidden counter needs.
    std::string Text(const std::string& path) {
        return GetScene().Find(path)->GetComponent<TextLabel>()->Text();
    }
};

TEST_P(WalletTest, EveryMoveIsStoredAndShownOnEveryCounterOfItsCurrency) {
    const WalletCase& c = GetParam();
    const bool cash = c.Move == WalletMove::EarnCash || c.Move == WalletMove::SpendCash;
    const std::string moved[] = {cash ? "Canvas/CashCounter" : "Canvas/BioCounter",
                                 cash ? "Canvas/MenuCash" : "Canvas/MenuBio"};
    const std::string kept[] = {cash ? "Canvas/BioCounter" : "Canvas/CashCounter",
                                cash ? "Canvas/MenuBio" : "Canvas/MenuCash"};
    // Taken before the wallet exists, so a change made by creating the wallet would show up as
    // well as one made by the move.
    const std::string keptTexts[] = {Text(kept[0]), Text(kept[1])};
    Wallet wallet(GetScene());
    switch (c.Move) {
    case WalletMove::EarnCash:
        wallet.EarnCash(c.Amount);
        break;
    case WalletMove::SpendCash:
        wallet.SpendCash(c.Amount);
        break;
    case WalletMove::EarnBio:
        wallet.EarnBio(c.Amount);
        break;
    case WalletMove::SpendBio:
        wallet.SpendBio(c.Amount);
        break;
    }
    EXPECT_FLOAT_EQ(Store().GetFloat(PlayerCashKey), c.Cash);
    EXPECT_FLOAT_EQ(Store().GetFloat(PlayerBioKey), c.Bio);
    EXPECT_FLOAT_EQ(wallet.Cash(), c.Cash);
    EXPECT_FLOAT_EQ(wallet.Bio(), c.Bio);
    // Both the arena's own counter and the added menu counter are checked, so updating just the
    // first match for a tag would fail.
    for (const std::string& counter : moved) {
        EXPECT_EQ(Text(counter), c.Text) << counter;
    }
    for (int index = 0; index < 2; ++index) {
        EXPECT_EQ(Text(kept[index]), keptTexts[index]) << kept[index] << " shows the other currency";
    }
    EXPECT_EQ(Text("Canvas/HiddenCash"), "-") << "a hidden counter is left as it is";
}

// All cases start from 20 cash and 8 bio. Earning 2.5 cash gives 22.5, shown as 22, and spending
// 9.5 gives 10.5, shown as 10: the fraction is dropped from the text but kept in the store.
INSTANTIATE_TEST_SUITE_P(
    Moves, WalletTest,
    ::testing::Values(WalletCase{"EarnCash", WalletMove::EarnCash, 2.5f, 22.5f, 8.0f, "22"},
                      WalletCase{"SpendCash", WalletMove::SpendCash, 9.5f, 10.5f, 8.0f, "10"},
                      WalletCase{"EarnBio", WalletMove::EarnBio, 1.2f, 20.0f, 9.2f, "9"},
                      WalletCase{"SpendBio", WalletMove::SpendBio, 3.0f, 20.0f, 5.0f, "5"}),
    CaseName{});

} // namespace
} // namespace roomfall

/*
 * Checks the shop in a running session: the zone the player stands in, the panel it opens over the
 * game, and the two cards that sell from that panel. The fixture adds a shop room to the level;
 * the tests then place the player by hand and step frames, so that the zone can fill its bar, stop
 * game time and give it back. Money goes in and out through the settings store. A parameterised
 * suite mixes the shop's pause with those of the pause button and the upgrade offer, because all
 * three act on one time scale.
 */
#include "progression/Shop.h"

#include "flow/GameSessionFixture.h"
#include "platform/scene/Scene.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/TextLabel.h"
#include "player/PlayerController.h"
#include "player/WeaponSystem.h"
#include "progression/ShopCardUpgrade.h"
#include "progression/ShopCardWeapon.h"
#include "progression/UpgradeCard.h"
#include "progression/UpgradesController.h"
#include "vocabulary/SavedProgress.h"
#include "vocabulary/WeaponData.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace roomfall {
namespace {

// The level scene with a shop room built beside the first fork and the player standing in its
// zone, as the test tells it.
class ShopTest : public GameSessionFixture {
protected:
    static constexpr glm::vec3 RoomAt{40.0f, 0.0f, 0.0f};

    // Steps one frame after the room is added, so it has joined the running scene before its zone
    // is looked up. A failed ASSERT here makes gtest skip the test body, which is why the tests
    // use _shop without a null check.
    void SetUp() override {
        StartSession();
        StepFrames(2);
        const GameObject* room = Session().Content().FindTemplate("RoomShop");
        ASSERT_NE(room, nullptr);
        GetScene().Instantiate(*room).GetTransform().SetPosition(RoomAt);
        StepFrames(1);
        _shop = GetScene().FindObjectOfType<Shop>();
        ASSERT_NE(_shop, nullptr);
    }

    void StandInZone() {
        const glm::vec3 zone = _shop->Owner().GetTransform().Position();
        Player().Owner().GetTransform().SetPosition({zone.x, 0.0f, zone.z});
    }
    void StandAway() { Player().Owner().GetTransform().SetPosition(RoomAt + glm::vec3(3.0f, 0.0f, 11.0f)); }

    // Frames of standing in the zone until the panel opens; -1 past a bound.
    int StandUntilOpen() {
        // The player is put back before every frame, so nothing that moves it in between can empty
        // the bar. The bound turns a zone that does not react into a failed check instead of an
        // endless loop.
        for (int frame = 1; frame <= 200; ++frame) {
            StandInZone();
            StepFrames(1);
            if (PanelShown()) {
                return frame;
            }
        }
        return -1;
    }

    // Shows the panel as the zone does, so its cards have started.
    void ShowPanel() {
        Object("Canvas/GameScreen/Shop").SetActive(true);
        StepFrames(1);
    }

    bool PanelShown() { return Object("Canvas/GameScreen/Shop").ActiveSelf(); }
    float TimeScale() { return GetScene().GetTime().TimeScale(); }
    PlayerController& Player() { return *GetScene().FindObjectOfType<PlayerController>(true); }
    UpgradesController& Upgrades() { return *GetScene().FindObjectOfType<UpgradesController>(true); }
    float Cash() { return Store().GetFloat(PlayerCashKey); }
    Shop& Zone() { return *_shop; }

private:
    Shop* _shop = nullptr;
};

TEST_F(ShopTest, StandingInTheZoneForFourThirdsOfASecondOpensThePanelAndPauses) {
    const int frames = StandUntilOpen();

    // 0.75 a second at 40 frames a second fills the bar in the 54th frame.
    EXPECT_EQ(frames, 54);
    EXPECT_EQ(TimeScale(), 0.0f);
    EXPECT_TRUE(Zone().HasPaused());
    EXPECT_EQ(Zone().Progress(), 0.0f) << "the progress starts again once the panel is open";
}

TEST_F(ShopTest, OneFrameOutOfTheZoneEmptiesTheBar) {
    // At 0.75 / 40 = 0.01875 a frame, 30 frames bring the bar to 0.5625: past half, but short of
    // opening the panel.
    for (int frame = 0; frame < 30; ++frame) {
        StandInZone();
        StepFrames(1);
    }
    EXPECT_GT(Zone().Progress(), 0.5f);
    StandAway();
    StepFrames(1);
    EXPECT_EQ(Zone().Progress(), 0.0f);
    EXPECT_FALSE(PanelShown());
}

TEST_F(ShopTest, ClosingThePanelResumesTheGameTheZonePaused) {
    ASSERT_GT(StandUntilOpen(), 0);
    // The pause has to hang on the open panel and not on where the player stands; the five frames
    // give the zone a chance to resume too early.
    StandAway();
    StepFrames(5);
    EXPECT_EQ(TimeScale(), 0.0f) << "the game stays still while the panel is open";

    ASSERT_TRUE(Session().PressControl("ShopClose"));
    StepFrames(1);
    EXPECT_FALSE(PanelShown());
    EXPECT_EQ(TimeScale(), 1.0f);
    EXPECT_FALSE(Zone().HasPaused());
}

// The zone gives back only a pause it made: other pauses outlast its ticks.
TEST_F(ShopTest, AZoneWithItsPanelHiddenLeavesOtherPausesAlone) {
    StandAway();
    ASSERT_TRUE(Session().PressControl("PauseButton"));
    // Enough ticks for a zone that resumes whenever its panel is hidden to show itself.
    StepFrames(10);
    EXPECT_EQ(TimeScale(), 0.0f) << "the pause button's pause";
    ASSERT_TRUE(Session().PressControl("ResumeButton"));
    StepFrames(1);

    Upgrades().ShowUpgrades();
    ASSERT_TRUE(Upgrades().IsOpen());
    StepFrames(10);
    EXPECT_EQ(TimeScale(), 0.0f) << "an upgrade offer's pause";
}

TEST_F(ShopTest, AnOfferBoughtInTheShopKeepsTheGamePausedBehindThePanel) {
    // Exactly the first price of the upgrade card, so the tap below can pay for one offer.
    Store().SetFloat(PlayerCashKey, 10.0f);
    ASSERT_GT(StandUntilOpen(), 0);
    StandAway();
    ASSERT_TRUE(Session().PressControl("ShopUpgrade"));
    ASSERT_TRUE(Upgrades().IsOpen());
    // The last card dealt is the last to arrive, so once it is clickable the whole offer takes
    // taps. An earlier tap on Card0 would do nothing.
    for (int frame = 0; frame < 200 && !Upgrades().OfferedCards().back()->IsClickable(); ++frame) {
        StepFrames(1);
    }
    ASSERT_TRUE(Session().PressControl("Card0"));
    for (int frame = 0; frame < 200 && Upgrades().IsOpen(); ++frame) {
        StepFrames(1);
    }

    EXPECT_EQ(Upgrades().Taken().size(), 1u);
    EXPECT_TRUE(PanelShown());
    EXPECT_EQ(TimeScale(), 0.0f) << "the offer gives back the scale it found: the panel's pause";
}

// What a player does to the panels that stop the game: the pause control and its resume, an
// upgrade offer opening and its card chosen, the shop panel opening and its close.
enum class Step { Pause, Resume, Offer, Choose, OpenShop, CloseShop };

// One order of steps to play. Name becomes part of the test's name, so gtest needs it unique and
// free of spaces.
struct StopOrderCase {
    std::string Name;
    std::vector<Step> Steps;
};

void PrintTo(const StopOrderCase& c, std::ostream* out) {
    *out << c.Name;
}

class ShopStopOrderTest : public ShopTest, public ::testing::WithParamInterface<StopOrderCase> {
protected:
    // Plays one step and waits for its panel to settle, so the next step meets a known state. A
    // failed ASSERT leaves just this function, which is why the caller wraps the call in
    // ASSERT_NO_FATAL_FAILURE.
    void Do(Step step) {
        switch (step) {
        case Step::Pause:
            ASSERT_TRUE(Session().PressControl("PauseButton"));
            StepFrames(1);
            break;
        case Step::Resume:
            ASSERT_TRUE(Session().PressControl("ResumeButton"));
            StepFrames(1);
            break;
        case Step::Offer:
            // Calling the controller directly lets an offer open on top of a pause or the shop.
            // The wait for the cards belongs to this step, so that Choose can tap at once.
            Upgrades().ShowUpgrades();
            ASSERT_TRUE(Upgrades().IsOpen());
            for (int frame = 0; frame < 200 && !Upgrades().OfferedCards().back()->IsClickable(); ++frame) {
                StepFrames(1);
            }
            break;
        case Step::Choose:
            ASSERT_TRUE(Session().PressControl("Card0"));
            for (int frame = 0; frame < 200 && Upgrades().IsOpen(); ++frame) {
                StepFrames(1);
            }
            ASSERT_FALSE(Upgrades().IsOpen());
            break;
        case Step::OpenShop:
            ASSERT_GT(StandUntilOpen(), 0);
            // Were the player left in the zone, the long waits of later steps could fill the bar
            // and open the panel again after CloseShop.
            StandAway();
            StepFrames(1);
            break;
        case Step::CloseShop:
            ASSERT_TRUE(Session().PressControl("ShopClose"));
            StepFrames(2);
            break;
        }
    }
};

// Whatever the order the panels open and close in, once all are closed the game runs again.
TEST_P(ShopStopOrderTest, NoOrderOfPausesOffersAndTheShopLeavesTheGameFrozen) {
    for (Step step : GetParam().Steps) {
        ASSERT_NO_FATAL_FAILURE(Do(step));
    }
    StepFrames(1);
    // The clock is checked besides the scale, so the test also fails if the scale reads 1 while
    // game time stands still.
    const double before = GetScene().GetTime().Now();
    StepFrames(4);
    EXPECT_EQ(TimeScale(), 1.0f);
    EXPECT_GT(GetScene().GetTime().Now(), before) << "game time goes on";
}

// Pairs of panels are closed in both orders, and the last case stacks all three. In
// OfferUnderAPauseResumedFirst the offer opens at scale 0 and the pause is resumed beneath it; if
// the offer then simply gave back the 0 it found, the game would stay frozen after the last panel
// closed.
INSTANTIATE_TEST_SUITE_P(
    Orders, ShopStopOrderTest,
    ::testing::Values(
        StopOrderCase{"OfferUnderAPauseResumedFirst", {Step::Pause, Step::Offer, Step::Resume, Step::Choose}},
        StopOrderCase{"OfferUnderAPauseChosenFirst", {Step::Pause, Step::Offer, Step::Choose, Step::Resume}},
        StopOrderCase{"PauseOverAnOfferChosenFirst", {Step::Offer, Step::Pause, Step::Choose, Step::Resume}},
        StopOrderCase{"PauseOverAnOfferResumedFirst", {Step::Offer, Step::Pause, Step::Resume, Step::Choose}},
        StopOrderCase{"OfferInTheShopChosenFirst",
                      {Step::OpenShop, Step::Offer, Step::Choose, Step::CloseShop}},
        StopOrderCase{"OfferInTheShopClosedFirst",
                      {Step::OpenShop, Step::Offer, Step::CloseShop, Step::Choose}},
        StopOrderCase{"PauseOverTheShopClosedFirst",
                      {Step::OpenShop, Step::Pause, Step::CloseShop, Step::Resume}},
        StopOrderCase{"PauseOverTheShopResumedFirst",
                      {Step::OpenShop, Step::Pause, Step::Resume, Step::CloseShop}},
        StopOrderCase{
            "OfferUnderAPauseOverTheShop",
            {Step::OpenShop, Step::Pause, Step::Offer, Step::CloseShop, Step::Resume, Step::Choose}}),
    [](const ::testing::TestParamInfo<StopOrderCase>& info) { return info.param.Name; });

TEST_F(ShopTest, TheUpgradeCardSellsAtRisingPricesUntilSoldOut) {
    ShowPanel();
    auto& card = *Object("Canvas/GameScreen/Shop/ShopUpgrade").GetComponent<ShopCardUpgrade>();
    auto& price = *Object("Canvas/GameScreen/Shop/ShopUpgrade/Price").GetComponent<TextLabel>();
    ASSERT_EQ(card.Cost(), 10.0f);
    ASSERT_EQ(card.Limit(), 3);

    Store().SetFloat(PlayerCashKey, 9.5f);
    card.Buy();
    EXPECT_EQ(Cash(), 9.5f) << "too little cash buys nothing";
    EXPECT_FALSE(Upgrades().IsOpen());

    // Cash equal to the price is enough; each purchase adds 0.2 of the first price per purchase.
    struct Purchase {
        float Cash;
        float NextPrice;
        const char* NextLabel;
    };
    // With a first price of 10, the first purchase adds 0.2 * 10 * 1 = 2 and the second 0.2 * 10 *
    // 2 = 4, which gives 10, 12, 16. No frame is stepped here, so Buy itself has to update the
    // label.
    for (const Purchase& purchase : {Purchase{10.0f, 12.0f, "12"}, Purchase{12.0f, 16.0f, "16"}}) {
        Store().SetFloat(PlayerCashKey, purchase.Cash);
        card.Buy();
        EXPECT_EQ(Cash(), 0.0f);
        EXPECT_EQ(card.Cost(), purchase.NextPrice);
        EXPECT_EQ(price.Text(), purchase.NextLabel);
    }
    Store().SetFloat(PlayerCashKey, 16.0f);
    card.Buy();
    // The third purchase uses up the limit of 3. The card is read before the next frame, because
    // that frame removes it from the scene and the reference must not be used afterwards.
    EXPECT_EQ(card.Limit(), 0);
    StepFrames(1);
    EXPECT_EQ(GetScene().FindObjectOfType<ShopCardUpgrade>(true), nullptr) << "a sold-out card is gone";
}

TEST_F(ShopTest, APriceTheCashDoesNotCoverShowsInTheNoCashColour) {
    Store().SetFloat(PlayerCashKey, 0.0f);
    ShowPanel();
    auto& offer = *Object("Canvas/GameScreen/Shop/ShopUpgrade/Price").GetComponent<TextLabel>();
    auto& gun = *Object("Canvas/GameScreen/Shop/ShopWeapon/Price").GetComponent<TextLabel>();
    const glm::vec4 noCash(1.0f, 0.3f, 0.3f, 1.0f);
    // The content's price colour.
    const glm::vec4 own(1.0f, 0.86f, 0.32f, 1.0f);
    EXPECT_EQ(offer.Color(), noCash);
    EXPECT_EQ(gun.Color(), noCash);

    // Cash for the offer alone.
    Store().SetFloat(PlayerCashKey, 10.0f);
    // A change of cash made outside the card reaches the label's colour on the next frame.
    StepFrames(1);
    EXPECT_EQ(offer.Color(), own);
    EXPECT_EQ(gun.Color(), noCash);

    // Bought: the next price of 12 is more than the nothing left.
    Object("Canvas/GameScreen/Shop/ShopUpgrade").GetComponent<ShopCardUpgrade>()->Buy();
    // No frame lies between the purchase and this check: Buy recolours the label itself.
    EXPECT_EQ(offer.Color(), noCash);
}

// A finger can tap a card in the frame the panel opens, before the cards' first frame.
TEST_F(ShopTest, ACardTappedAsThePanelOpensSellsAtItsPrice) {
    // Unlike ShowPanel, this steps no frame, so both cards must know their prices before they have
    // started.
    Object("Canvas/GameScreen/Shop").SetActive(true);
    auto& offer = *Object("Canvas/GameScreen/Shop/ShopUpgrade").GetComponent<ShopCardUpgrade>();
    auto& gun = *Object("Canvas/GameScreen/Shop/ShopWeapon").GetComponent<ShopCardWeapon>();
    const float gunPrice = static_cast<float>(gun.WeaponBuy().Cost);
    // The offer takes 10 and leaves exactly the gun's price, so a wrong price on either card shows
    // in the final cash.
    Store().SetFloat(PlayerCashKey, gunPrice + 10.0f);

    offer.Buy();
    EXPECT_EQ(offer.Cost(), 12.0f) << "the next price counts from the first";
    gun.Buy();
    EXPECT_EQ(Cash(), 0.0f) << "the gun costs its own price";
}

TEST_F(ShopTest, TheWeaponCardSellsItsGunSavesItAndEquipsItAtOnce) {
    ShowPanel();
    auto& card = *Object("Canvas/GameScreen/Shop/ShopWeapon").GetComponent<ShopCardWeapon>();
    const WeaponData& gun = *Session().Content().FindRecord<WeaponData>("Gigagun");
    EXPECT_EQ(Object("Canvas/GameScreen/Shop/ShopWeapon/Title").GetComponent<TextLabel>()->Text(), gun.Title);
    EXPECT_EQ(Object("Canvas/GameScreen/Shop/ShopWeapon/Price").GetComponent<TextLabel>()->Text(),
              std::to_string(gun.Cost));

    // The 5 on top tells a card that subtracts its price from one that clears the cash.
    Store().SetFloat(PlayerCashKey, static_cast<float>(gun.Cost) + 5.0f);
    card.Buy();

    EXPECT_EQ(Cash(), 5.0f);
    EXPECT_EQ(Store().GetInt(WeaponInventoryKey(gun.ID)), 2) << "owned, then in use once equipped";
    EXPECT_EQ(Store().GetInt(PlayerWeaponEquipKey), gun.ID);
    EXPECT_EQ(Player().GetWeaponSystem()->GetWeaponData().ID, gun.ID);
    StepFrames(1);
    EXPECT_EQ(GetScene().FindObjectOfType<ShopCardWeapon>(true), nullptr);
}

} // namespace
} // namespace roomfall

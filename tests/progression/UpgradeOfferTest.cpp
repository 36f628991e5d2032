/*
 * Follows an upgrade offer from the experience that triggers it to the upgrade it leaves behind.
 * Pickups fill the experience bar, a level-up stops game time and deals cards from a pool of
 * records, and a tap on a card closes the offer after a short beat, applies the record and gives
 * back the time scale. The fixture's helpers cover these stages in that order, and a card must
 * have slid into place before it can be tapped. Tests that need other settings run on an edited
 * copy of the content. The remaining tests cover the strip of taken upgrades, the text on the
 * cards and the pausing of the audio.
 */
#include "flow/ContentVariant.h"
#include "flow/GameOver.h"
#include "flow/GameSessionFixture.h"
#include "platform/audio/GlobalAudio.h"
#include "platform/scene/Scene.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UiRect.h"
#include "player/PlayerController.h"
#include "progression/UpgradeCard.h"
#include "progression/UpgradeStrip.h"
#include "progression/UpgradesController.h"
#include "progression/XPBar.h"
#include "vocabulary/SavedProgress.h"
#include "vocabulary/UpgradeData.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <memory>
#include <set>

namespace roomfall {
namespace {

constexpr const char* BarPath = "Canvas/GameScreen/XPBar";
constexpr const char* CardsPath = "Canvas/GameScreen/Upgrades/Background";

// Walks the path one name at a time: "Canvas/GameScreen/XPBar" finds Canvas among the objects,
// then looks for "GameScreen/XPBar" among its children. The first sibling with the name wins, with
// no return to a later one of the same name. The result refers into the document, so edits made
// through it change the scene itself.
nlohmann::json& SceneObject(nlohmann::json& objects, std::string_view path) {
    const auto slash = path.find('/');
    const std::string_view name = path.substr(0, slash);
    for (nlohmann::json& object : objects) {
        if (object["name"] == name) {
            if (slash == std::string_view::npos) {
                return object;
            }
            return SceneObject(object["children"], path.substr(slash + 1));
        }
    }
    throw std::runtime_error("no scene object " + std::string(path));
}

// Returns the first component of the type on that object, again as a reference for editing in
// place.
nlohmann::json& SceneComponent(nlohmann::json& scene, std::string_view path, std::string_view type) {
    for (nlohmann::json& component : SceneObject(scene["objects"], path)["components"]) {
        if (component["type"] == type) {
            return component;
        }
    }
    throw std::runtime_error("no component " + std::string(type));
}

// The level scene of the game, started on a fresh store: the first level runs at once with the
// Blastgun in hand.
class UpgradeOfferTest : public GameSessionFixture {
protected:
    // Without an edit the session runs on the content as it is. With one, even one that changes
    // nothing, it runs on a copy in its own folder, which lets a test rewrite record files there
    // and start the session again. A second call replaces the session and the copy.
    void Start(const std::function<void(nlohmann::json&)>& edit = {}) {
        if (edit) {
            _variant = std::make_unique<ContentVariant>(edit);
            StartSession(_variant->Folder());
        } else {
            StartSession();
        }
        StepFrames(2);
    }

    XPBar& Bar() { return *Object(BarPath).GetComponent<XPBar>(); }
    UpgradesController& Offer() { return *GetScene().FindObjectOfType<UpgradesController>(true); }
    PlayerController& Player() { return *GetScene().FindObjectOfType<PlayerController>(true); }
    float TimeScale() { return GetScene().GetTime().TimeScale(); }

    // The cards dealt in the current offer, by slot. These can be fewer than the controller's
    // Cards(), which also holds the slots left empty by a small pool.
    std::vector<UpgradeCard*> Cards() {
        std::vector<UpgradeCard*> cards;
        for (const Ref<UpgradeCard>& card : Offer().OfferedCards()) {
            cards.push_back(card.Get());
        }
        return cards;
    }
    // An empty list counts as clickable, so this says nothing about whether an offer is open.
    bool AllClickable() {
        return std::ranges::all_of(Cards(), [](const UpgradeCard* card) { return card->IsClickable(); });
    }

    // Fills the bar with pickups until it levels up once more.
    void LevelUp() {
        // Watching the level instead of adding a fixed amount makes this work for any curve and
        // any stored bonus. It steps no frame, so it also works while an open offer holds game
        // time still.
        const int level = Bar().GetLevel();
        while (Bar().GetLevel() == level) {
            Bar().AddXP(1.0f);
        }
    }
    // Steps until every card is in place and clickable; fails after ten seconds.
    void WaitUntilClickable() {
        for (int frame = 0; frame < 400 && !AllClickable(); ++frame) {
            StepFrames(1);
        }
        ASSERT_TRUE(AllClickable());
    }
    // Taps the card in `slot` and steps until the offer has closed.
    void Choose(int slot) {
        // Needs clickable cards, and no further level-up waiting: the next offer would open as
        // this one closes, and the loop would not see IsOpen turn false.
        ASSERT_TRUE(Session().PressControl("Card" + std::to_string(slot)));
        for (int frame = 0; frame < 100 && Offer().IsOpen(); ++frame) {
            StepFrames(1);
        }
        ASSERT_FALSE(Offer().IsOpen());
        StepFrames(1);
    }
    // Opens an offer, waits for its cards and returns the records they show, by slot.
    std::vector<const UpgradeData*> OpenOffer() {
        LevelUp();
        WaitUntilClickable();
        std::vector<const UpgradeData*> shown;
        for (UpgradeCard* card : Cards()) {
            shown.push_back(card->Data());
        }
        return shown;
    }

    // Starts the level on a copy of the content whose every upgrade may be taken once only.
    void StartWithEveryRecordOnce() {
        // The edit that changes nothing is there to get a writable copy. The records are then
        // rewritten on disk, and a second session is started to load them. Each input stream is a
        // temporary that closes at the end of its statement, before the same file is opened for
        // writing.
        Start([](nlohmann::json&) {});
        for (const auto& entry : std::filesystem::directory_iterator(_variant->Folder() / "UpgradeData")) {
            nlohmann::json record = nlohmann::json::parse(std::ifstream(entry.path()));
            record["MaxCount"] = 1;
            std::ofstream(entry.path()) << record.dump();
        }
        StartSession(_variant->Folder());
        StepFrames(2);
    }

    // Kept in the fixture because tests write to its folder after Start has returned. Null while a
    // test runs on the content as it is.
    std::unique_ptr<ContentVariant> _variant;
};

// What the bar should read after one pickup: its level, the experience in it and the need for the
// next level.
struct SliderStep {
    int Level;
    float Value;
    float Need;
};

// The bar's curve as the slider tests below give it: 2 to the first level-up, 10 % more for each.
void SetPercentCurve(nlohmann::json& scene) {
    nlohmann::json& bar = SceneComponent(scene, BarPath, "XPBar");
    bar["_needToLevel"] = 2;
    bar["_isUsePercent"] = true;
    bar["_levelModiferPercent"] = 10;
}

TEST_F(UpgradeOfferTest, TheSliderLevelsUpAtTheSecondAndFifthPickupCarryingTheOverflow) {
    Start(SetPercentCurve);
    // The second pickup meets the need of 2 exactly and leaves 0; the need grows to 2 * 1.1 = 2.2.
    // The fifth brings 3.0 against 2.2, so 0.8 carries over and the need becomes 2.2 * 1.1 = 2.42.
    const std::vector<SliderStep> steps{
        {0, 1.0f, 2.0f}, {1, 0.0f, 2.2f}, {1, 1.0f, 2.2f}, {1, 2.0f, 2.2f}, {2, 0.8f, 2.42f}};
    for (std::size_t pickup = 0; pickup < steps.size(); ++pickup) {
        Bar().AddXP(1.0f);
        SCOPED_TRACE("pickup " + std::to_string(pickup + 1));
        EXPECT_EQ(Bar().GetLevel(), steps[pickup].Level);
        EXPECT_NEAR(Bar().Value(), steps[pickup].Value, 1e-5);
        EXPECT_NEAR(Bar().NeedToLevel(), steps[pickup].Need, 1e-5);
    }
    // The level counts from 0 and the label from 1, so level 2 reads as 3.
    EXPECT_EQ(Object(BarPath).GetComponentInChildren<TextLabel>(true)->Text(), "XP 3");
}

TEST_F(UpgradeOfferTest, AGainBeyondTheNextLevelTooLevelsUpOnceAndKeepsTheRestClamped) {
    Start(SetPercentCurve);
    Bar().AddXP(10.0f);

    // Of the 10 gained, 2 pay for the level and 8 remain. That would cover the next need of 2.2 as
    // well, but one gain gives one level, so the rest is cut to 2.2.
    EXPECT_EQ(Bar().GetLevel(), 1);
    EXPECT_NEAR(Bar().Value(), 2.2f, 1e-5);
}

TEST_F(UpgradeOfferTest, TheStoredExperienceBonusMakesEachPickupWorthMore) {
    // Stored before the session starts, so the bonus is there whenever the bar reads it. It is a
    // percentage: 1 * (1 + 20 / 100) = 1.2.
    Store().SetFloat(UpgradeXPKey, 20.0f);
    Start(SetPercentCurve);
    Bar().AddXP(1.0f);

    EXPECT_NEAR(Bar().Value(), 1.2f, 1e-5);
}

TEST_F(UpgradeOfferTest, BlocksFillTheBarAndNarrowToTheNextLevelsNeed) {
    Start([](nlohmann::json& scene) {
        nlohmann::json& bar = SceneComponent(scene, BarPath, "XPBar");
        bar["_isSliderBar"] = false;
        bar["_needToLevel"] = 2;
        bar["_isUsePercent"] = false;
        bar["_spacing"] = 2;
    });
    const float barWidth = Object(BarPath).GetComponent<UiRect>()->Size().x;
    const float authoredWidth = Object(BarPath).Child(0).GetComponent<UiRect>()->Size().x;
    Bar().AddXP(1.0f);
    ASSERT_EQ(Bar().Blocks().size(), 1u);
    // Before the first level-up a block keeps the width it has in the scene; the fitting to the
    // need starts with the next level.
    EXPECT_EQ(Bar().Blocks()[0]->GetComponent<UiRect>()->Size().x, authoredWidth);

    // A pickup adds one block whatever its value.
    Bar().AddXP(5.0f);
    // The pickup worth 5 is the second block against a need of 2, so it fills the bar exactly; the
    // level-up then clears the row.
    EXPECT_EQ(Bar().GetLevel(), 1);
    EXPECT_EQ(Bar().NeedToLevel(), 8.0f);
    EXPECT_TRUE(Bar().Blocks().empty());

    for (int pickup = 1; pickup <= 7; ++pickup) {
        Bar().AddXP(1.0f);
    }
    ASSERT_EQ(Bar().Blocks().size(), 7u);
    for (const Ref<GameObject>& block : Bar().Blocks()) {
        // Eight blocks, each with its spacing of 2, share the bar's width. Seven are present here,
        // one short of the level-up.
        EXPECT_NEAR(block->GetComponent<UiRect>()->Size().x, barWidth / 8.0f - 2.0f, 1e-4);
        EXPECT_TRUE(block->ActiveSelf());
    }
    // Held separately because the level-up empties the list, and the block's state is checked
    // after that.
    const Ref<GameObject> first = Bar().Blocks()[0];
    Bar().AddXP(1.0f);
    EXPECT_EQ(Bar().GetLevel(), 2);
    EXPECT_FALSE(first->ActiveSelf());
}

// The time scale in force when the offer opens, which is also the one expected back.
struct PauseCase {
    std::string Name;
    float ScaleBefore;
};

// gtest finds this through the argument's namespace and prints the name in failure messages in
// place of the struct's raw bytes.
void PrintTo(const PauseCase& c, std::ostream* out) {
    *out << c.Name;
}

class UpgradeOfferPauseTest : public UpgradeOfferTest, public ::testing::WithParamInterface<PauseCase> {};

TEST_P(UpgradeOfferPauseTest, TheOfferStopsGameTimeWhileTheCardsMoveAndGivesBackTheScaleItFound) {
    Start();
    // The case at 0.5 tells an offer that restores what it found from one that sets the scale to
    // 1.
    GetScene().GetTime().SetTimeScale(GetParam().ScaleBefore);
    const double gameTime = GetScene().GetTime().Now();
    LevelUp();
    EXPECT_EQ(TimeScale(), 0.0f);
    EXPECT_TRUE(Object(CardsPath).ActiveSelf());

    WaitUntilClickable();
    // The cards have slid in by now while the game clock has not moved, so their motion cannot
    // depend on game time.
    EXPECT_EQ(GetScene().GetTime().Now(), gameTime);
    EXPECT_EQ(GetScene().GetTime().DeltaTime(), 0.0f);
    for (UpgradeCard* card : Cards()) {
        EXPECT_TRUE(card->Owner().ActiveSelf());
    }

    Choose(1);
    EXPECT_EQ(TimeScale(), GetParam().ScaleBefore);
    EXPECT_FALSE(Object(CardsPath).ActiveSelf());
    EXPECT_EQ(Offer().Taken().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Scales, UpgradeOfferPauseTest,
                         ::testing::Values(PauseCase{"Running", 1.0f}, PauseCase{"Slowed", 0.5f}),
                         [](const ::testing::TestParamInfo<PauseCase>& info) { return info.param.Name; });

TEST_F(UpgradeOfferTest, ALevelUpDuringAnOpenOfferGetsItsOwnOfferAfterIt) {
    Start();
    LevelUp();
    LevelUp();
    WaitUntilClickable();
    ASSERT_TRUE(Session().PressControl("Card0"));
    // Choose would fail here: the waiting offer opens as the first one closes, so IsOpen stays
    // true. The growing list of takes marks the change instead.
    for (int frame = 0; frame < 100 && Offer().Taken().empty(); ++frame) {
        StepFrames(1);
    }
    ASSERT_EQ(Offer().Taken().size(), 1u);
    EXPECT_TRUE(Offer().IsOpen());
    EXPECT_EQ(TimeScale(), 0.0f);

    WaitUntilClickable();
    Choose(1);
    EXPECT_EQ(Offer().Taken().size(), 2u);
    EXPECT_EQ(TimeScale(), 1.0f);
}

TEST_F(UpgradeOfferTest, TheOfferClosesAShortBeatAfterTheChoiceWhileTheChosenCardStaysInView) {
    Start();
    OpenOffer();
    const std::vector<UpgradeCard*> cards = Cards();
    ASSERT_EQ(cards.size(), 3u);
    ASSERT_TRUE(Session().PressControl("Card1"));
    // Counts the frames from the tap to the close. The limits of 8 and 20 checked below are 0.2
    // and 0.5 seconds.
    int frames = 0;
    for (; frames < 200 && Offer().IsOpen(); ++frames) {
        EXPECT_TRUE(cards[1]->Owner().ActiveInHierarchy()) << "frame " << frames;
        EXPECT_TRUE(Offer().Taken().empty()) << "the upgrade applies as the offer closes";
        StepFrames(1);
    }
    // Frames of 1/40 s of real time; the beat is long enough to see the choice, short enough not
    // to hold up the fight.
    EXPECT_GE(frames, 8);
    EXPECT_LE(frames, 20);
    EXPECT_EQ(Offer().Taken().size(), 1u);
    EXPECT_EQ(TimeScale(), 1.0f);
}

TEST_F(UpgradeOfferTest, EveryOfferDealsItsCardsToTheSamePlacesOnTheScreen) {
    Start();
    std::vector<glm::vec2> places;
    // The first offer records the places and the other three are compared with them. They follow
    // choices of slots 0, 1 and 2, so a card that slid out after being chosen in any slot has to
    // come back to its place.
    for (int offer = 0; offer < 4; ++offer) {
        OpenOffer();
        for (std::size_t slot = 0; slot < Cards().size(); ++slot) {
            const glm::vec2 place = Cards()[slot]->Owner().GetComponent<UiRect>()->AnchoredPosition();
            if (offer == 0) {
                places.push_back(place);
            } else {
                EXPECT_EQ(place, places[slot]) << "offer " << offer << ", slot " << slot;
            }
        }
        Choose(offer % 3);
    }
}

TEST_F(UpgradeOfferTest, ExperienceArrivingAfterTheRunEndedOpensNoOfferAndTheEndScreenComes) {
    Start();
    Player().GetDamage(1000.0f);
    // No frame is stepped between the fatal damage and the level-up, so the offer has to be
    // refused before the end screen is up.
    LevelUp();

    EXPECT_FALSE(Offer().IsOpen());
    EXPECT_EQ(TimeScale(), 1.0f);
    StepFrames(20);
    const GameOver* screen = GetScene().FindObjectOfType<GameOver>();
    ASSERT_NE(screen, nullptr) << "the end screen is up";
    EXPECT_EQ(screen->State(), GameState::Lose);
}

TEST_F(UpgradeOfferTest, ACardTappedWhileTheCardsStillSlideDoesNothing) {
    Start();
    LevelUp();
    // The first card is in place long before the last one.
    for (int frame = 0; frame < 400 && !Cards()[0]->IsActive(); ++frame) {
        StepFrames(1);
    }
    ASSERT_FALSE(Cards()[2]->IsActive());
    // The result is ignored, because what matters is that the tap has no effect. The 80 frames
    // that follow are far more than the 20 at most that a real choice takes to close the offer.
    Session().PressControl("Card0");
    StepFrames(80);

    EXPECT_TRUE(Offer().IsOpen());
    EXPECT_TRUE(Offer().Taken().empty());
    EXPECT_EQ(TimeScale(), 0.0f);
}

TEST_F(UpgradeOfferTest, TheChosenCardUpgradesThePlayerAndCountsDownItsRecord) {
    Start();
    const std::vector<const UpgradeData*> shown = OpenOffer();
    const UpgradeData& chosen = *shown[2];
    const int before = Offer().RemainingCount(chosen);
    Choose(2);

    ASSERT_EQ(Offer().Taken().size(), 1u);
    EXPECT_EQ(Offer().Taken()[0], &chosen);
    EXPECT_EQ(Offer().RemainingCount(chosen), before - 1);
    EXPECT_EQ(Player().GetUpgradeLevel(chosen), 1);
    // The strip's template is one child, and the entry for the record just taken is the other.
    EXPECT_EQ(Object("Canvas/GameScreen/UpgradeIcons").ChildCount(), 2u);
}

TEST_F(UpgradeOfferTest, ThePoolHoldsTheSceneRecordsThenTheGunsThenThoseAddedAfterward) {
    Start();
    std::vector<std::string> names;
    for (const UpgradeData* data : Offer().Datas()) {
        names.push_back(data->RecordName());
        EXPECT_EQ(Offer().RemainingCount(*data), data->MaxCount) << data->RecordName();
    }
    EXPECT_THAT(names,
                ::testing::ElementsAre("GunAmmo", "GunFirerate", "BlastgunAmmo", "BlastgunFirerate",
                                       "BlastgunDamage", "BlastgunCrit", "DamageEnemies", "DamageBoss"));
}

TEST_F(UpgradeOfferTest, AnEnemyDamageCardRaisesThePlayersBonusByItsValuePerTake) {
    Start();
    const auto isEnemyDamage = [](const UpgradeData* data) { return data->RecordName() == "DamageEnemies"; };
    const auto found = std::ranges::find_if(Offer().Datas(), isEnemyDamage);
    ASSERT_NE(found, Offer().Datas().end());
    // The record's pointer is kept instead of the iterator, since the pool changes as records are
    // used up.
    const UpgradeData* record = *found;
    // The test does not control which records are dealt, so it takes the first card until the
    // enemy damage record turns up. The loop ends after one take of it, when the bonus must equal
    // a single Value.
    for (int offer = 0; offer < 12 && Player().BoostDamageEnemyDefault() == 0.0f; ++offer) {
        const std::vector<const UpgradeData*> shown = OpenOffer();
        auto card = std::ranges::find_if(shown, isEnemyDamage);
        Choose(card == shown.end() ? 0 : static_cast<int>(card - shown.begin()));
    }
    EXPECT_EQ(Player().BoostDamageEnemyDefault(), record->Value);
}

// The strip of taken upgrades, checked against the takes: one entry per kind in the order first
// taken, with its icon and its count, all in one row inside the strip's width.
void ExpectStripShows(const GameObject& strip, const std::vector<const UpgradeData*>& taken) {
    // Rebuilds the expected strip from the takes. Taking A, B, A gives A with 2 and B with 1, in
    // that order, because a repeat raises the count of the existing pair and does not move it.
    std::vector<std::pair<const UpgradeData*, int>> kinds;
    for (const UpgradeData* data : taken) {
        auto kind = std::ranges::find(kinds, data, &std::pair<const UpgradeData*, int>::first);
        if (kind == kinds.end()) {
            kinds.emplace_back(data, 1);
        } else {
            ++kind->second;
        }
    }
    const auto& entries = strip.GetComponent<UpgradeStrip>()->Entries();
    ASSERT_EQ(entries.size(), kinds.size());
    ASSERT_EQ(strip.ChildCount(), kinds.size() + 1) << "the template and one entry per kind";
    const float width = strip.GetComponent<UiRect>()->Size().x;
    // Starts below 0 so that a first entry at x 0 passes; after that each entry has to lie to the
    // right of the one before.
    float lastX = -1.0f;
    for (std::size_t index = 0; index < kinds.size(); ++index) {
        // Child 0 is the template, so entry `index` is the child after it.
        const GameObject& entry = strip.Child(index + 1);
        const std::string name = kinds[index].first->RecordName();
        EXPECT_EQ(entries[index].Data, kinds[index].first) << name;
        EXPECT_EQ(entries[index].Count, kinds[index].second) << name;
        EXPECT_TRUE(entry.ActiveSelf()) << name;
        EXPECT_EQ(entry.FindChild("Picture")->GetComponent<TextLabel>()->Text(), kinds[index].first->Icon)
            << name;
        EXPECT_EQ(entry.FindChild("Count")->GetComponent<TextLabel>()->Text(),
                  kinds[index].second > 1 ? "x" + std::to_string(kinds[index].second) : "")
            << name;
        const auto* rect = entry.GetComponent<UiRect>();
        EXPECT_EQ(rect->AnchoredPosition().y, strip.Child(0).GetComponent<UiRect>()->AnchoredPosition().y)
            << name;
        EXPECT_GT(rect->AnchoredPosition().x, lastX) << name;
        EXPECT_LE(rect->AnchoredPosition().x + rect->Size().x, width) << name << " runs past the strip";
        lastX = rect->AnchoredPosition().x;
    }
}

TEST_F(UpgradeOfferTest, TheStripCountsEachKindTakenOnOneEntry) {
    Start();
    // Ten takes from a pool of eight kinds take some kind twice.
    for (int offer = 0; offer < 10; ++offer) {
        OpenOffer();
        Choose(offer % 3);
    }
    ASSERT_EQ(Offer().Taken().size(), 10u);
    const GameObject& strip = Object("Canvas/GameScreen/UpgradeIcons");
    ExpectStripShows(strip, Offer().Taken());
    EXPECT_LT(strip.GetComponent<UpgradeStrip>()->Entries().size(), 10u);
}

TEST_F(UpgradeOfferTest, TheStripClosesUpToKeepEveryKindInsideItsWidth) {
    StartWithEveryRecordOnce();
    // Read before the loop, as the pool shrinks with each take. Slot 0 is the one to choose,
    // because it is still dealt when a single record is left.
    const std::size_t kinds = Offer().Datas().size();
    for (std::size_t offer = 0; offer < kinds; ++offer) {
        OpenOffer();
        Choose(0);
    }
    ASSERT_EQ(Offer().Taken().size(), kinds);
    ExpectStripShows(Object("Canvas/GameScreen/UpgradeIcons"), Offer().Taken());
}

TEST_F(UpgradeOfferTest, EachOfferShowsDistinctRecordsAndAPoolAsLargeAsTheSlotsShowsThemAll) {
    std::size_t pool = 0;
    {
        // The inner scope ends the use of these record pointers before the second Start replaces
        // the session they came from.
        Start();
        pool = Offer().Datas().size();
        const std::vector<const UpgradeData*> shown = OpenOffer();
        EXPECT_EQ(std::set<const UpgradeData*>(shown.begin(), shown.end()).size(), shown.size());
    }
    ASSERT_GT(pool, 3u);
    // Adds a copy of one card for each slot from 3 up to the size of the pool, so that one offer
    // can deal every record. With a pool of eight that makes slots 3 to 7.
    Start([pool](nlohmann::json& scene) {
        nlohmann::json& background = SceneObject(scene["objects"], CardsPath);
        nlohmann::json card = background["children"][1];
        for (std::size_t slot = 3; slot < pool; ++slot) {
            std::string text = card.dump();
            const std::string from = "Card0";
            const std::string to = "Card" + std::to_string(slot);
            // Replacing in the dumped text renames the card wherever its name occurs, at any
            // depth. The search goes on behind the inserted name, so it does not read its own
            // output again.
            for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
                text.replace(at, from.size(), to);
            }
            background["children"].push_back(nlohmann::json::parse(text));
        }
    });
    ASSERT_EQ(Offer().Cards().size(), pool);
    const std::vector<const UpgradeData*> shown = OpenOffer();
    const std::set<const UpgradeData*> distinct(shown.begin(), shown.end());
    EXPECT_EQ(distinct, std::set<const UpgradeData*>(Offer().Datas().begin(), Offer().Datas().end()));
}

TEST_F(UpgradeOfferTest, ARecordTakenAsOftenAsItsMaxCountIsNeverOfferedAgain) {
    Start([](nlohmann::json&) {});
    // The stream is a temporary, so the file is written and closed before the session below loads
    // it.
    std::ofstream(_variant->Folder() / "UpgradeData" / "GunAmmo.json")
        << R"({"MaxCount": 1, "Variant": "Gun", "Type": "Ammo", "Value": 20, "Title": "Bigger magazine", "Icon": "<icon=magazine>",
              "Description": "Magazine size +#%"})";
    StartSession(_variant->Folder());
    StepFrames(2);
    bool taken = false;
    for (int offer = 0; offer < 12; ++offer) {
        const std::vector<const UpgradeData*> shown = OpenOffer();
        auto ammo = std::ranges::find_if(
            shown, [](const UpgradeData* data) { return data->RecordName() == "GunAmmo"; });
        // Checked before `taken` is updated, so the offer in which the record is chosen is not
        // held against it. The last check makes sure that the record was dealt at all.
        if (taken) {
            EXPECT_EQ(ammo, shown.end()) << "offer " << offer;
        }
        const int slot = ammo == shown.end() ? 0 : static_cast<int>(ammo - shown.begin());
        Choose(slot);
        taken = taken || ammo != shown.end();
    }
    EXPECT_TRUE(taken);
}

TEST_F(UpgradeOfferTest, APoolSmallerThanTheSlotsShowsFewerCardsAndAnEmptyOneOpensNoOffer) {
    StartWithEveryRecordOnce();
    const std::size_t pool = Offer().Datas().size();
    ASSERT_GT(pool, 3u);
    // Each record can be taken once, so each round removes one from the pool and the loop ends
    // with two left for three slots.
    while (Offer().Datas().size() > 2) {
        OpenOffer();
        Choose(0);
    }
    const std::vector<const UpgradeData*> shown = OpenOffer();
    EXPECT_EQ(shown.size(), 2u);
    EXPECT_FALSE(Offer().Cards()[2]->Owner().ActiveSelf());
    Choose(1);
    OpenOffer();
    Choose(0);

    ASSERT_TRUE(Offer().Datas().empty());
    LevelUp();
    EXPECT_FALSE(Offer().IsOpen());
    EXPECT_EQ(TimeScale(), 1.0f);
    EXPECT_EQ(Offer().Taken().size(), pool);
}

TEST_F(UpgradeOfferTest, AOneCardOfferDealtToTheCardJustChosenBecomesClickable) {
    StartWithEveryRecordOnce();
    while (Offer().Datas().size() > 2) {
        OpenOffer();
        Choose(0);
    }
    OpenOffer();
    Choose(0);
    ASSERT_EQ(Offer().Datas().size(), 1u);

    // The chosen card has slid out; its slot gets the last record and must slide in before it
    // counts as in place, or the offer is never ready and the game stays paused.
    LevelUp();
    // A fixed 1.5 seconds of frames, after which the single card has to be ready.
    StepFrames(60);
    ASSERT_EQ(Cards().size(), 1u);
    EXPECT_TRUE(AllClickable());
    Choose(0);
    EXPECT_TRUE(Offer().Datas().empty());
    EXPECT_EQ(TimeScale(), 1.0f);
}

TEST_F(UpgradeOfferTest, ACardHighlightsTheTotalValueThePlayerWillHave) {
    Start();
    for (int offer = 0; offer < 12; ++offer) {
        const std::vector<const UpgradeData*> shown = OpenOffer();
        for (std::size_t slot = 0; slot < shown.size(); ++slot) {
            const UpgradeData& data = *shown[slot];
            const std::string& text =
                Object(std::string(CardsPath) + "/Card" + std::to_string(slot) + "/Description")
                    .GetComponent<TextLabel>()
                    ->Text();
            // The card shows the total after this take: a Value of 20 already taken once gives 20
            // * (1 + 1) = 40, found in the text as ">40</size>". The cast suits whole values. A
            // record without a positive value or without a '#' shows its description unchanged.
            if (data.Value > 0.0f && data.Description.find('#') != std::string::npos) {
                const int total = static_cast<int>(data.Value) * (Player().GetUpgradeLevel(data) + 1);
                EXPECT_THAT(text, ::testing::HasSubstr(">" + std::to_string(total) + "</size>"));
            } else {
                EXPECT_EQ(text, data.Description);
            }
        }
        Choose(offer % 3);
    }
}

// A description with the total to put in it, and the marked-up text expected back.
struct HighlightCase {
    std::string Name;
    std::string Description;
    float Total;
    std::string Shown;
};

void PrintTo(const HighlightCase& c, std::ostream* out) {
    *out << c.Name;
}

class UpgradeCardHighlightTest : public ::testing::TestWithParam<HighlightCase> {};

TEST_P(UpgradeCardHighlightTest, ReplacesEveryHashByTheGreenTotalTwoPointsLarger) {
    // HighlightValue is called without an offer, so no session is needed. The font size passed is
    // 20, hence the 22 in the expected texts; a total of 15 prints without decimals and 2.5 keeps
    // its one.
    EXPECT_EQ(UpgradeCard::HighlightValue(GetParam().Description, GetParam().Total, 20.0f), GetParam().Shown);
}

INSTANTIATE_TEST_SUITE_P(
    Descriptions, UpgradeCardHighlightTest,
    ::testing::Values(
        HighlightCase{"OneHash", "Damage +#%", 15.0f, "Damage +<color=#00FF00><size=22>15</size></color>%"},
        HighlightCase{"Fraction", "#", 2.5f, "<color=#00FF00><size=22>2.5</size></color>"},
        HighlightCase{
            "TwoHashes", "# and #", 5.0f,
            "<color=#00FF00><size=22>5</size></color> and <color=#00FF00><size=22>5</size></color>"},
        HighlightCase{"NoHash", "Faster reload", 10.0f, "Faster reload"}),
    [](const ::testing::TestParamInfo<HighlightCase>& info) { return info.param.Name; });

struct MuteCase {
    std::string Name;
    bool Muted;
    bool PausedDuring;
};

void PrintTo(const MuteCase& c, std::ostream* out) {
    *out << c.Name;
}

class UpgradeOfferAudioTest : public UpgradeOfferTest, public ::testing::WithParamInterface<MuteCase> {};

TEST_P(UpgradeOfferAudioTest, TheOfferPausesTheAudioOnlyWhenNotMuted) {
    Start();
    GlobalAudio& audio = GetScene().Services().Audio;
    if (GetParam().Muted) {
        // Whatever pause muting may set is cleared again, so a pause seen during the offer can
        // come just from the offer itself.
        Offer().SwitchMuteState(true);
        audio.SetPaused(false);
    }
    OpenOffer();
    EXPECT_EQ(audio.IsPaused(), GetParam().PausedDuring);
    Choose(0);
    EXPECT_FALSE(audio.IsPaused());
}

INSTANTIATE_TEST_SUITE_P(Mute, UpgradeOfferAudioTest,
                         ::testing::Values(MuteCase{"Sounding", false, true}, MuteCase{"Muted", true, false}),
                         [](const ::testing::TestParamInfo<MuteCase>& info) { return info.param.Name; });

} // namespace
} // namespace roomfall

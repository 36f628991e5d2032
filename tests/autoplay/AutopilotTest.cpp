/*
 * Plays the game with the autopilot and checks what it presses in the menu, on the end screen, in
 * an upgrade offer, in the shop and at a fork. The fixture asks Autopilot::Act for its events on
 * the scene as it stands; a test then compares them as script lines, resolves them to button
 * names, or feeds them to the session's pointer and steps frames. Act keeps count between calls,
 * so the number and order of calls matter. The fork tests ask LevelGoals directly, and one test
 * plays two whole runs from the same seed to compare their input.
 */
#include "autoplay/Autopilot.h"

#include "app/GameSession.h"
#include "app/InputScript.h"
#include "autoplay/ControlTap.h"
#include "autoplay/LevelGoals.h"
#include "enemies/EnemyController.h"
#include "flow/ContentVariant.h"
#include "flow/GameSessionFixture.h"
#include "level/LevelController.h"
#include "level/RoomFork.h"
#include "level/RoomUnlockDoor.h"
#include "platform/analytics/MemoryAnalytics.h"
#include "platform/random/Random.h"
#include "platform/scene/Scene.h"
#include "platform/store/SqliteSettingsStore.h"
#include "platform/store/TemporaryFolder.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiDrawOrder.h"
#include "platform/ui/UiRect.h"
#include "player/PlayerController.h"
#include "progression/UpgradeCard.h"
#include "progression/UpgradesController.h"
#include "progression/XPBar.h"
#include "vocabulary/RoomData.h"
#include "vocabulary/SavedProgress.h"
#include "vocabulary/UpgradeData.h"

#include <functional>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <memory>

namespace roomfall {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Act(), Taps() and ActEvents() each ask the autopilot once and so use up one of its turns;
// calling two of them for the same frame would count as two frames to it. None of them feeds the
// game, so the scene stays as it is until a test calls Feed or StepFrames.
class AutopilotTest : public GameSessionFixture {
protected:
    // The autopilot's answer to the scene as it stands, as script lines (times left at 0).
    std::vector<std::string> Act() {
        std::vector<std::string> lines;
        for (const InputEvent& event : ActEvents()) {
            lines.push_back(InputScriptLine(event));
        }
        return lines;
    }

    // The controls the autopilot's answer taps, by name: each press and release on one point
    // goes to the button the screen shows there ("-" for a tap that hits none).
    std::vector<std::string> Taps() {
        const std::vector<InputEvent> events = ActEvents();
        std::vector<std::string> taps;
        // Looks at neighbouring pairs, so a Down followed by a Move is a drag and not counted.
        // Writing the bound as index + 1 keeps an empty list from wrapping around, as size() - 1
        // would.
        for (std::size_t index = 0; index + 1 < events.size(); ++index) {
            if (events[index].Type == InputEvent::Kind::Down &&
                events[index + 1].Type == InputEvent::Kind::Up) {
                // Resolved on the scene as it is now, before the tap is fed, since the tap itself
                // may change which button is there.
                const Button* button = ButtonAt(GetScene(), events[index].Position);
                taps.push_back(button ? button->Owner().Name() : "-");
            }
        }
        return taps;
    }

    // Feeds the autopilot's answer to the game's pointer, as the app does.
    void Feed(const std::vector<InputEvent>& events) {
        // Only the three pointer kinds are passed on; any other event is dropped here, whereas
        // PlayedInput hands the rest to PressControl.
        for (const InputEvent& event : events) {
            if (event.Type == InputEvent::Kind::Down) {
                Session().Pointer().Down(event.Position);
            } else if (event.Type == InputEvent::Kind::Up) {
                Session().Pointer().Up();
            } else if (event.Type == InputEvent::Kind::Move) {
                Session().Pointer().Move(event.Position);
            }
        }
    }

    std::vector<InputEvent> ActEvents() {
        std::vector<InputEvent> events;
        _autopilot->Act(GetScene(), events);
        return events;
    }

    // Replaces the whole autopilot, so its counts start afresh; call it before the turns a test
    // looks at. The seed stays 1, as in the default one.
    void UseUpgradePolicy(std::vector<std::string> policy) {
        _autopilot = std::make_unique<Autopilot>(1, std::move(policy));
    }

    // Opens an offer by a pickup worth a whole level and waits until its cards can be tapped.
    UpgradesController& OpenOfferUntilClickable() {
        auto& bar = *GetScene().FindObjectOfType<XPBar>();
        auto& upgrades = *GetScene().FindObjectOfType<UpgradesController>();
        bar.AddXP(bar.NeedToLevel());
        // Waits for the last card of the offer. The limit of 200 frames keeps a card that never
        // becomes clickable from hanging the test; the caller's own expectations then fail. The
        // offer must already hold cards here, because back() on an empty list is undefined.
        for (int frame = 0; frame < 200 && !upgrades.OfferedCards().back()->IsClickable(); ++frame) {
            StepFrames(1);
        }
        return upgrades;
    }

private:
    std::unique_ptr<Autopilot> _autopilot = std::make_unique<Autopilot>(1);
};

TEST_F(AutopilotTest, InTheMenuItTapsStartOnceUntilTheMenuOutstaysTheRepeat) {
    // With level 2 saved the session opens in the menu, where a session on a store without it goes
    // straight into play, as the end screen test relies on.
    Store().SetInt(TotalLevelKey, 2);
    StartSession();
    StepFrames(1);
    ASSERT_EQ(State(), GameState::Menu);

    EXPECT_THAT(Taps(), ElementsAre("Start"));
    // No frame is stepped in this loop, so the repeat is counted in calls of Act. Were
    // PressRepeatFrames 3, the calls would give a tap, nothing, nothing, and then the second tap
    // expected below.
    for (int frame = 1; frame < Autopilot::PressRepeatFrames; ++frame) {
        ASSERT_THAT(Act(), IsEmpty()) << "frame " << frame;
    }
    EXPECT_THAT(Taps(), ElementsAre("Start"));
}

TEST_F(AutopilotTest, ItsTapOnStartReachesTheButtonThroughThePointerAndStartsTheLevel) {
    Store().SetInt(TotalLevelKey, 2);
    StartSession();
    StepFrames(1);
    ASSERT_EQ(State(), GameState::Menu);

    Feed(ActEvents());
    // The tap only reaches the pointer's input; the button and the change of state need frames to
    // follow.
    StepFrames(4);

    EXPECT_EQ(State(), GameState::Game);
}

TEST_F(AutopilotTest, ItTapsNoControlThatAnotherWidgetCovers) {
    Store().SetInt(TotalLevelKey, 2);
    StartSession();
    StepFrames(1);
    // The copy is a sibling of the real button, so both are still there and active; what differs
    // is which one the screen shows at the tap's point.
    GameObject& start = Object("Canvas/Menu/Start");
    // A copy of the button laid over the whole screen hides the real one.
    GameObject& cover = GetScene().Instantiate(start, start.Parent());
    cover.SetName("Cover");
    UiRect& rect = *cover.GetComponent<UiRect>();
    rect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    rect.SetSize({2000.0f, 2000.0f});
    StepFrames(1);

    // Asks for no events at all. Taps() would be too weak here if it were read for "Start" alone,
    // as a press that lands on the cover is wrong as well.
    EXPECT_THAT(Act(), IsEmpty());
}

TEST_F(AutopilotTest, OnATallScreenItTapsTheControlsAtItsTopEdge) {
    StartSession();
    // The size is changed after the start, so the frames that follow have to lay the controls out
    // anew before a point is asked for.
    GetScene().SetScreenSize({540.0f, 1200.0f});
    StepFrames(2);

    const std::optional<glm::vec2> point = ControlTapPoint(GetScene(), "PauseButton");
    ASSERT_TRUE(point.has_value());
    // A point above 960 lies in the strip that a screen of 540 by 960 lacks, so one worked out for
    // that height would fail.
    EXPECT_GT(point->y, 960.0f);
    EXPECT_EQ(ButtonAt(GetScene(), *point)->Owner().Name(), "PauseButton");
}

TEST_F(AutopilotTest, OnTheEndScreenItReadsTheResultsThenTapsBackToMenu) {
    StartSession();
    StepFrames(2);
    // Far more than the player's 100 health, so a single hit ends the level.
    GetScene().FindObjectOfType<PlayerController>()->GetDamage(10000.0f);
    ASSERT_GE(StepUntilEndScreen(), 0);

    // Each pass spends one turn of the autopilot on the open end screen. The turn after
    // EndScreenReadFrames silent ones is the first that may tap.
    for (int frame = 0; frame < Autopilot::EndScreenReadFrames; ++frame) {
        ASSERT_THAT(Taps(), IsEmpty()) << "frame " << frame;
    }
    EXPECT_THAT(Taps(), ElementsAre("BackToMenu"));
}

TEST_F(AutopilotTest, WhileAnUpgradeOfferIsOpenItTapsOneCardOnceAllAreInPlace) {
    StartSession();
    StepFrames(2);
    auto& bar = *GetScene().FindObjectOfType<XPBar>();
    auto& upgrades = *GetScene().FindObjectOfType<UpgradesController>();
    bar.AddXP(bar.NeedToLevel());
    ASSERT_TRUE(upgrades.IsOpen());

    int presses = 0;
    for (int frame = 0; frame < 200 && upgrades.IsOpen(); ++frame) {
        // Taken before the autopilot answers, so it describes the same scene the answer was made
        // for.
        const bool clickable = upgrades.OfferedCards()[0]->IsClickable();
        const std::vector<InputEvent> events = ActEvents();
        for (const InputEvent& event : events) {
            if (event.Type != InputEvent::Kind::Down) {
                continue;
            }
            const Button* button = ButtonAt(GetScene(), event.Position);
            ASSERT_NE(button, nullptr);
            EXPECT_TRUE(clickable);
            EXPECT_THAT(button->Owner().Name(), ::testing::MatchesRegex("Card[012]"));
            ++presses;
        }
        // Fed only after the checks, because the press may close the offer, and the button under
        // the point could no longer be looked up.
        Feed(events);
        StepFrames(1);
    }
    EXPECT_FALSE(upgrades.IsOpen());
    // One press and one card taken: the autopilot neither taps a card too early nor presses again
    // while the offer is closing.
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(upgrades.Taken().size(), 1u);
}

TEST_F(AutopilotTest, InAnOpenShopItBuysAnOfferItCanPayForElseClosesTheShop) {
    // The two amounts sit on either side of the price: 10 is enough for the offer and 9 is not, so
    // having exactly the price must count as being able to pay.
    for (const auto& [cash, control] : {std::pair{10.0f, "ShopUpgrade"}, std::pair{9.0f, "ShopClose"}}) {
        StartSession();
        StepFrames(2);
        Store().SetFloat(PlayerCashKey, cash);
        // Opened by switching the object on, which spares the test the walk to a shop.
        Object("Canvas/GameScreen/Shop").SetActive(true);
        StepFrames(1);

        EXPECT_THAT(Taps(), ElementsAre(control)) << cash;
    }
}

TEST_F(AutopilotTest, ItTakesTheOfferedCardItsUpgradePolicyWantsMost) {
    // Every card of the content, last name first: of the offered cards the one with the last name
    // is wanted most.
    StartSession();
    std::vector<std::string> policy{"NoSuchCard"};
    for (const UpgradeData* data : Session().Content().Records<UpgradeData>()) {
        policy.push_back(data->RecordName());
    }
    // The sort begins at the second entry, so "NoSuchCard" stays in front. Records A, B and C give
    // NoSuchCard, C, B, A, and the autopilot has to pass over the first name to reach one that is
    // on offer.
    std::ranges::sort(policy.begin() + 1, policy.end(), std::greater<>());
    UseUpgradePolicy(policy);
    StepFrames(2);
    UpgradesController& upgrades = OpenOfferUntilClickable();

    // The greatest name on offer is the one that comes earliest in the policy, so this scan finds
    // the expected card without asking the autopilot.
    const UpgradeCard* wanted = nullptr;
    for (const Ref<UpgradeCard>& card : upgrades.OfferedCards()) {
        if (!wanted || card->Data()->RecordName() > wanted->Data()->RecordName()) {
            wanted = card.Get();
        }
    }
    ASSERT_NE(wanted, nullptr);
    EXPECT_THAT(Taps(), ElementsAre(wanted->Owner().Name()));
}

// A whole run's worth of the autopilot's input for a seed: every event with its frame.
std::vector<std::string> PlayedInput(std::uint64_t seed, int frames, int& placesEntered) {
    // Each call builds its own store, session and autopilot, so the second run inherits nothing
    // from the first. The store and analytics are declared before the session that uses them and
    // therefore outlive it.
    auto store = SqliteSettingsStore::InMemory();
    MemoryAnalytics analytics;
    GameSession session(*store, analytics, seed, ROOMFALL_CONTENT_DIR);
    Autopilot autopilot(seed);
    std::vector<std::string> played;
    std::vector<InputEvent> events;
    for (int frame = 0; frame < frames; ++frame) {
        events.clear();
        autopilot.Act(session.GetScene(), events);
        for (InputEvent& event : events) {
            // The frame becomes part of the script line, so two runs that make the same press one
            // frame apart compare as different.
            event.Time = frame;
            played.push_back(InputScriptLine(event));
            if (event.Type == InputEvent::Kind::Down) {
                session.Pointer().Down(event.Position);
            } else if (event.Type == InputEvent::Kind::Move) {
                session.Pointer().Move(event.Position);
            } else if (event.Type == InputEvent::Kind::Up) {
                session.Pointer().Up();
            } else {
                // The remaining events name a control instead of a point and are pressed by that
                // name.
                session.PressControl(event.Control);
            }
        }
        // The answer is fed before the step, so the frame it was made for already sees it.
        session.StepFrame(GameSession::FrameSeconds);
    }
    placesEntered = session.GetScene().FindObjectOfType<LevelController>()->RoomCurrent();
    return played;
}

TEST(AutopilotRunTest, TheSameSeedPlaysTheSameInputThroughTheFirstFork) {
    // Twenty seconds: the first fork's door chosen, the tunnel down, the first room entered.
    constexpr int Frames = 800;
    int placesFirst = 0;
    int placesSecond = 0;
    const std::vector<std::string> first = PlayedInput(5, Frames, placesFirst);
    const std::vector<std::string> second = PlayedInput(5, Frames, placesSecond);

    // These two guard the comparison: two runs that stood still and sent nothing would be equal as
    // well.
    EXPECT_GE(placesFirst, 2);
    EXPECT_GT(first.size(), 10u);
    EXPECT_EQ(first, second);
}

} // namespace
} // namespace roomfall

namespace roomfall {
namespace {

// The door is judged by what lies behind it: a room whose prefab has an EnemyController counts as
// a fight. The cases put the change between 45 and 55 health.
TEST_F(AutopilotTest, AtAForkItTakesAFightWhenHealthyAndTheRoomThatHealsWhenHurt) {
    struct Case {
        const char* Name;
        // Damage dealt to the player (of 100 health) before the fork is read.
        float Damage;
        bool Fight;
    };
    const Case cases[] = {
        {"unhurt", 0.0f, true}, {"at 55 health", 45.0f, true}, {"at 45 health", 55.0f, false}};
    // Past the first level a fork of a level with three kinds offers all three: two fights and a
    // rest room with a heal area.
    const ContentVariant threeKinds([](nlohmann::json& scene) {
        ContentVariant::RootComponent(scene, "Level", "LevelController")["_roomData"] = {"Invasion", "Siege",
                                                                                         "Rest"};
    });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Store().SetInt(TotalLevelKey, 2);
        StartSession(threeKinds.Folder());
        StepFrames(1);
        // With level 2 saved the session waits in the menu, so the level has to be started before
        // there is a fork to read.
        ASSERT_TRUE(Session().PressControl("Start"));
        StepFrames(2);
        PlayerController& player = *GetScene().FindObjectOfType<PlayerController>();
        if (c.Damage > 0.0f) {
            player.GetDamage(c.Damage);
        }

        Random random(1);
        // New for each case, with the same seed, so neither a goal remembered from the last case
        // nor a different draw can explain the choice.
        LevelGoals goals(random);
        const AutopilotGoal goal = goals.Next(GetScene(), player.Owner().GetTransform().Position());
        ASSERT_EQ(goal.Type, AutopilotGoal::Kind::Stand);

        const RoomData* chosen = nullptr;
        for (const auto& [door, room] : GetScene().FindObjectOfType<RoomFork>()->Rooms()) {
            // The goal carries only a box to stand in, so the room is found by the door whose box
            // is equal to it.
            if (door->StandBox() == goal.Box) {
                chosen = room;
            }
        }
        ASSERT_NE(chosen, nullptr);
        EXPECT_EQ(chosen->RoomPrefab.Get()->GetComponent<EnemyController>() != nullptr, c.Fight)
            << chosen->Title;
    }
}

TEST_F(AutopilotTest, AtAForkThatOffersTheBossRoomItHeadsForThatDoorBeforeARoomWithoutEnemies) {
    // The boss room offered from the first fork on, beside a rest room and an invasion.
    const ContentVariant withBoss([](nlohmann::json& scene) {
        ContentVariant::RootComponent(scene, "Level", "LevelController")["_roomData"] = {"Invasion", "Rest",
                                                                                         "Boss"};
    });
    // Edits the variant's own folder, and does so before StartSession, which is given that folder
    // to load.
    const std::filesystem::path bossKind = withBoss.Folder() / "RoomData" / "Boss.json";
    nlohmann::json boss = nlohmann::json::parse(ReadBytes(bossKind));
    // Lifts the kind's minimum room count; otherwise the boss room could be held back from the
    // first fork.
    boss["RoomCountMin"] = 0;
    WriteBytes(bossKind, boss.dump());
    Store().SetInt(TotalLevelKey, 2);
    StartSession(withBoss.Folder());
    StepFrames(1);
    ASSERT_TRUE(Session().PressControl("Start"));
    StepFrames(2);

    Random random(1);
    LevelGoals goals(random);
    const glm::vec3 player =
        GetScene().FindObjectOfType<PlayerController>()->Owner().GetTransform().Position();
    const AutopilotGoal goal = goals.Next(GetScene(), player);
    ASSERT_EQ(goal.Type, AutopilotGoal::Kind::Stand);

    const RoomData* chosen = nullptr;
    // The goal names no room, so the door with the same box tells which one was picked; null after
    // the loop means the goal was no door of this fork.
    for (const auto& [door, room] : GetScene().FindObjectOfType<RoomFork>()->Rooms()) {
        if (door->StandBox() == goal.Box) {
            chosen = room;
        }
    }
    ASSERT_NE(chosen, nullptr);
    EXPECT_EQ(chosen->Title, "boss");
}

} // namespace
} // namespace roomfall

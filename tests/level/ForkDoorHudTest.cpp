#include "flow/GameSessionFixture.h"
#include "level/DoorInfoPanel.h"
#include "level/RoomFork.h"
#include "level/RoomUnlockDoor.h"
#include "platform/graphics/Camera.h"
#include "platform/graphics/WorldText.h"
#include "platform/physics/BoxCollider.h"
#include "platform/scene/Scene.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/ScreenRect.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UiRect.h"
#include "player/PlayerController.h"
#include "vocabulary/RoomData.h"
#include "vocabulary/SavedProgress.h"

#include <algorithm>
#include <glm/geometric.hpp>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace roomfall {
namespace {

// The smallest text a player reads at a glance on the 540 x 960 screen, in pixels.
constexpr float ReadableTextHeight = 14.0f;
// A generous advance per letter of the game's font, as a share of the text's height.
constexpr float LetterWidthShare = 0.6f;

// The widgets the HUD shows over the player's head as it stands at a door.
constexpr const char* OverHeadPaths[] = {"Canvas/GameScreen/HealthBar", "Canvas/GameScreen/InteractBar"};

bool Overlap(const ScreenRect& a, const ScreenRect& b) {
    return a.Min.x < b.Max.x && b.Min.x < a.Max.x && a.Min.y < b.Max.y && b.Min.y < a.Max.y;
}

// The level scene at level 2, started from the menu: its first fork offers three doors.
class ForkDoorHudTest : public GameSessionFixture {
protected:
    void SetUp() override {
        Store().SetInt(TotalLevelKey, 2);
        Store().SetInt(LevelUIKey, 1);
        Store().SetInt(LevelKey, 1);
        StartSession();
        StepFrames(2);
        ASSERT_TRUE(Session().PressControl("Start"));
        StepFrames(2);
        _fork = GetScene().FindObjectOfType<RoomFork>();
        ASSERT_NE(_fork, nullptr);
        ASSERT_EQ(_fork->Rooms().size(), 3u);
    }

    RoomUnlockDoor& Door(std::size_t slot) { return *_fork->Rooms()[slot].first.Get(); }
    const RoomData& Kind(std::size_t slot) { return *_fork->Rooms()[slot].second; }
    PlayerController& Player() { return *GetScene().FindObjectOfType<PlayerController>(true); }
    DoorInfoPanel& Panel() { return *GetScene().FindObjectOfType<DoorInfoPanel>(true); }
    TextLabel& PanelLabel(const char* name) {
        return *Object(std::string("Canvas/GameScreen/DoorInfo/Panel/") + name).GetComponent<TextLabel>();
    }

    // Puts the player on the floor `ahead` units in front of the middle of the door's stand-here
    // box (toward the door), and lets the camera settle; the door is chosen only after 50 frames.
    void StandAt(std::size_t slot, float ahead = 0.0f, int frames = 30) {
        const Transform& door = Door(slot).Owner().GetTransform();
        const glm::vec3 box = Door(slot).StandBox()->Owner().GetTransform().Position();
        const glm::vec3 spot = box + ahead * door.Forward();
        for (int frame = 0; frame < frames; ++frame) {
            Player().Owner().GetTransform().SetPosition({spot.x, 0.0f, spot.z});
            StepFrames(1);
        }
    }
    void StandInTheMiddle(int frames = 3) {
        const glm::vec3 middle = _fork->Owner().GetTransform().Position() + glm::vec3(0.0f, 0.0f, 4.0f);
        for (int frame = 0; frame < frames; ++frame) {
            Player().Owner().GetTransform().SetPosition(middle);
            StepFrames(1);
        }
    }

    // Where a world text shows on the screen: centred on its point, as tall as its size seen at
    // its distance, and as wide as its letters.
    static ScreenRect TextRect(const WorldText& text, const Camera& camera) {
        const glm::vec3 point = text.GetTransform().Position();
        const glm::vec3 up = camera.GetTransform().Up() * (0.5f * text.Size());
        const float height = camera.WorldToScreen(point + up).y - camera.WorldToScreen(point - up).y;
        const glm::vec2 centre(camera.WorldToScreen(point));
        const glm::vec2 half(0.5f * LetterWidthShare * height * static_cast<float>(text.Text().size()),
                             0.5f * height);
        return {centre - half, centre + half};
    }

    // Where the HUD's name of the current place shows its text, centred in its rectangle.
    ScreenRect LevelNameText() {
        const GameObject& name = Object("Canvas/GameScreen/LevelName");
        const TextLabel& label = *name.GetComponent<TextLabel>();
        const ScreenRect box = name.GetComponent<UiRect>()->Rect();
        const float width = LetterWidthShare * label.FontSize() * static_cast<float>(label.Text().size());
        return {{box.Center().x - 0.5f * width, box.Min.y}, {box.Center().x + 0.5f * width, box.Max.y}};
    }

    RoomFork* _fork = nullptr;
};

TEST_F(ForkDoorHudTest, TheDoorsLabelsAreReadableAndClearOfTheBarsOverThePlayerWhereItStandsToChoose) {
    // From the box's back edge to the door leaves, the closest the player's body comes.
    const std::vector<float> spots{-0.8f, 0.0f, 0.8f, 0.95f};
    for (std::size_t slot = 0; slot < 3; ++slot) {
        // The texts over the door; the one on the floor lies under the player's feet by design.
        std::vector<WorldText*> labels;
        Door(slot).Owner().GetComponentsInChildren(labels);
        const float floor = Door(slot).Owner().GetTransform().Position().y;
        std::erase_if(
            labels, [&](const WorldText* text) { return text->GetTransform().Position().y < floor + 1.0f; });
        ASSERT_FALSE(labels.empty());
        for (float ahead : spots) {
            // Stepping out in between starts the interact bar over, so that no door is chosen.
            StandInTheMiddle();
            StandAt(slot, ahead);
            const Camera& camera = *Camera::Main(GetScene());
            for (const WorldText* text : labels) {
                SCOPED_TRACE("door " + std::to_string(slot) + ", \"" + text->Text() + "\", " +
                             std::to_string(ahead) + " ahead of the box");
                const ScreenRect label = TextRect(*text, camera);
                EXPECT_GE(label.Size().y, ReadableTextHeight);
                for (const char* path : OverHeadPaths) {
                    const ScreenRect widget = Object(path).GetComponent<UiRect>()->Rect();
                    EXPECT_FALSE(Overlap(label, widget))
                        << "label at " << label.Min.y << "-" << label.Max.y << ", " << path << " at "
                        << widget.Min.y << "-" << widget.Max.y;
                }
                EXPECT_FALSE(Overlap(label, LevelNameText()))
                    << "label at " << label.Min.y << "-" << label.Max.y;
                EXPECT_GE(label.Min.x, 0.0f);
                EXPECT_LE(label.Max.x, 540.0f);
            }
        }
    }
}

TEST_F(ForkDoorHudTest, SeenFromTheForksEntranceTheDoorsLabelsStayUnderTheLevelsName) {
    StepFrames(40);
    const Camera& camera = *Camera::Main(GetScene());
    ASSERT_FALSE(Object("Canvas/GameScreen/LevelName").GetComponent<TextLabel>()->Text().empty());
    const ScreenRect nameText = LevelNameText();
    for (std::size_t slot = 0; slot < 3; ++slot) {
        std::vector<WorldText*> labels;
        Door(slot).Owner().GetComponentsInChildren(labels);
        for (const WorldText* text : labels) {
            SCOPED_TRACE("door " + std::to_string(slot) + ", \"" + text->Text() + "\"");
            const ScreenRect label = TextRect(*text, camera);
            EXPECT_GE(label.Size().y, ReadableTextHeight);
            EXPECT_FALSE(Overlap(label, nameText))
                << "label at " << label.Min.y << "-" << label.Max.y << ", level name from " << nameText.Min.y;
        }
    }
}

TEST_F(ForkDoorHudTest, TheLabelsRiseAsThePlayerComesUpToTheDoorWhileTheFloorIconStaysOnTheFloor) {
    StepFrames(2);
    const WorldText& rank = *Door(0).RankLabel();
    const GameObject* icon = Door(0).Owner().FindChild("Icon");
    ASSERT_NE(icon, nullptr);
    const GameObject& floorIcon = icon->Child(0);
    const float rankFar = rank.GetTransform().Position().y;
    const float iconFar = icon->GetTransform().Position().y;
    const glm::vec3 floorFar = floorIcon.GetTransform().Position();
    StandAt(0, 0.0f, 2);

    EXPECT_NEAR(rank.GetTransform().Position().y - rankFar, RoomUnlockDoor::LabelLift, 1e-4f);
    EXPECT_NEAR(icon->GetTransform().Position().y - iconFar, RoomUnlockDoor::LabelLift, 1e-4f);
    const glm::vec3 floorNear = floorIcon.GetTransform().Position();
    EXPECT_NEAR(glm::distance(floorNear, floorFar), 0.0f, 1e-4f);
}

TEST_F(ForkDoorHudTest, EachDoorsLabelShowsTheRankOfItsKindOrNothingForAKindThatHidesIt) {
    for (std::size_t slot = 0; slot < 3; ++slot) {
        SCOPED_TRACE(Kind(slot).Title);
        const WorldText& rank = *Door(slot).RankLabel();
        if (Kind(slot).IsHideRank) {
            EXPECT_FALSE(rank.Owner().ActiveInHierarchy());
        } else {
            EXPECT_TRUE(rank.Owner().ActiveInHierarchy());
            EXPECT_EQ(rank.Text(), "rank " + std::to_string(Kind(slot).Rank));
        }
    }
}

TEST_F(ForkDoorHudTest, ThePanelTellsTheKindOfTheDoorStoodAtAndHidesOnceThePlayerLeaves) {
    StandInTheMiddle();
    EXPECT_FALSE(Panel().IsShown());

    for (std::size_t slot : {0u, 2u, 1u}) {
        SCOPED_TRACE("door " + std::to_string(slot));
        StandAt(slot, 0.0f, 2);
        ASSERT_TRUE(Panel().IsShown());
        EXPECT_EQ(Panel().ShownDoor(), &Door(slot));
        EXPECT_EQ(PanelLabel("Heading").Text(), DoorInfoPanel::Heading(Kind(slot), Kind(slot).Rank));
        EXPECT_EQ(PanelLabel("Description").Text(), Kind(slot).Description);
        EXPECT_FALSE(PanelLabel("Description").Text().empty());
    }

    StandInTheMiddle(1);
    EXPECT_FALSE(Panel().IsShown());
    EXPECT_EQ(Panel().ShownDoor(), nullptr);
}

TEST_F(ForkDoorHudTest, TheChosenDoorKeepsTellingTheRankItShowedUntilThePlayerWalksAway) {
    const int shownRank = Kind(1).Rank;
    const std::string heading = DoorInfoPanel::Heading(Kind(1), shownRank);
    // Standing on until the interact bar fills chooses the door and sends for its room.
    for (int frame = 0; frame < 200 && Door(1).StandBox()->Owner().ActiveSelf(); ++frame) {
        StandAt(1, 0.0f, 1);
    }
    ASSERT_FALSE(Door(1).StandBox()->Owner().ActiveSelf()) << "the door was chosen";
    ASSERT_GT(Kind(1).Rank, shownRank) << "choosing a kind raises its rank";

    StandAt(1, 0.0f, 2);
    EXPECT_EQ(Panel().ShownDoor(), &Door(1));
    EXPECT_EQ(PanelLabel("Heading").Text(), heading);

    StandInTheMiddle(1);
    EXPECT_FALSE(Panel().IsShown());
}

struct HeadingCase {
    std::string Title;
    bool HideRank;
    int Rank;
    std::string Expected;
};

TEST(DoorInfoPanelHeadingTest, NamesTheKindInCapitalsAndItsRankUnlessTheKindHidesIt) {
    const std::vector<HeadingCase> cases{
        {"swarm", false, 2, "Swarm   <color=#FFD27A>rank 2</color>"},
        {"invasion", false, 11, "Invasion   <color=#FFD27A>rank 11</color>"},
        {"rest", true, 3, "Rest"},
        {"", true, 1, ""},
    };
    for (const HeadingCase& c : cases) {
        RoomData room;
        room.Title = c.Title;
        room.IsHideRank = c.HideRank;
        EXPECT_EQ(DoorInfoPanel::Heading(room, c.Rank), c.Expected) << c.Title;
    }
}

} // namespace
} // namespace roomfall

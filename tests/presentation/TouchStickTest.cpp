/*
 * Drives a touch stick with a simulated finger and checks where its base and knob end up on the
 * screen. The fixture reads a small canvas from JSON, instantiates it in the scene and keeps a
 * pointer to its stick. A test then sends pointer events and calls StepFrame, after which it reads
 * the two parts' rectangles and active flags. Every Down, Move or Up is followed by such a step,
 * which is when the stick gets to react.
 */
#include "presentation/TouchStick.h"

#include "platform/content/ContentReader.h"
#include "platform/input/PointerInput.h"
#include "platform/scene/CaseName.h"
#include "platform/scene/SceneFixture.h"
#include "platform/ui/UiComponents.h"
#include "platform/ui/UiRect.h"
#include "player/WalkStick.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace roomfall {
namespace {

// A screen-wide canvas with the stick under a button at the top-left corner (x 0-100, y 860-960).
constexpr const char* CanvasJson = R"({
  "name": "Canvas",
  "components": [
    {"type": "UiRect", "_anchorMin": [0, 0, 0], "_anchorMax": [1, 1, 0], "_size": [0, 0, 0]},
    {"type": "UiInput"}
  ],
  "children": [
    {
      "name": "Stick",
      "components": [{"type": "TouchStick", "_base": "Canvas/Stick/Base", "_knob": "Canvas/Stick/Knob"}],
      "children": [
        {"name": "Base", "components": [{"type": "UiRect", "_size": [10, 10, 0]}, {"type": "Image"}]},
        {"name": "Knob", "components": [{"type": "UiRect", "_size": [40, 40, 0]}, {"type": "Image"}]}
      ]
    },
    {
      "name": "Corner",
      "components": [
        {"type": "UiRect", "_anchorMin": [0, 1, 0], "_anchorMax": [0, 1, 0], "_pivot": [0, 1, 0],
         "_size": [100, 100, 0]},
        {"type": "Button"}
      ]
    }
  ]
})";

class TouchStickFixture : public SceneFixture {
protected:
    TouchStickFixture() {
        // The component types have to be known to the registry before the reader meets their names
        // in the JSON.
        RegisterUiComponents(Registry());
        Registry().Register<TouchStick>("TouchStick");
        ContentReader reader(Registry());
        reader.BeginFile("canvas");
        std::unique_ptr<GameObject> canvas = reader.ReadObject(nlohmann::json::parse(CanvasJson), "");
        reader.EndFile({canvas.get()});
        EXPECT_TRUE(reader.Issues().empty());
        // The object read from the JSON is destroyed when the constructor ends, so the stick is
        // looked up in the instance that lives in the scene.
        _stick = GetScene().Instantiate(*canvas).FindChild("Stick");
        StepFrame();
    }

    PointerInput& Pointer() { return GetScene().Services().Pointer; }
    UiRect& Part(const char* name) { return *_stick->FindChild(name)->GetComponent<UiRect>(); }
    // True when both parts are active. A false result would also fit one part still showing, which
    // is why the first test checks them separately.
    bool Shown() { return Part("Base").Owner().ActiveSelf() && Part("Knob").Owner().ActiveSelf(); }

    // The scene steps between the pointer's BeginFrame and EndFrame, so a press made before the
    // call belongs to the frame that the stick sees.
    void StepFrame() {
        Pointer().BeginFrame();
        GetScene().Step(FrameDelta);
        Pointer().EndFrame();
    }

private:
    GameObject* _stick = nullptr;
};

TEST_F(TouchStickFixture, TheBaseIsAsWideAsTheFullSpeedRadiusAndHiddenAtFirst) {
    EXPECT_EQ(Part("Base").Size(), glm::vec2(2.0f * WalkStick::FullSpeedRadius));
    EXPECT_FALSE(Part("Base").Owner().ActiveSelf());
    EXPECT_FALSE(Part("Knob").Owner().ActiveSelf());
}

struct StickCase {
    std::string Name;
    glm::vec2 Down;
    glm::vec2 Drag;
    // Where the knob sits from the base's centre; none when the stick is hidden.
    std::optional<glm::vec2> Knob;
};

void PrintTo(const StickCase& c, std::ostream* out) {
    *out << c.Name;
}

class TouchStickDrags : public TouchStickFixture, public ::testing::WithParamInterface<StickCase> {};

TEST_P(TouchStickDrags, TheKnobFollowsTheFingerWithinTheBase) {
    const StickCase& c = GetParam();
    Pointer().Down(c.Down);
    StepFrame();
    Pointer().Move(c.Down + c.Drag);
    StepFrame();
    ASSERT_EQ(Shown(), c.Knob.has_value());
    if (c.Knob) {
        EXPECT_EQ(Part("Base").ScreenPosition(), c.Down);
        // The line above has shown that the base sits on the press point, so the knob's offset can
        // be measured from there.
        const glm::vec2 knob = Part("Knob").ScreenPosition() - c.Down;
        EXPECT_NEAR(knob.x, c.Knob->x, 1e-3f);
        EXPECT_NEAR(knob.y, c.Knob->y, 1e-3f);
    }
}

// A drag of (300, 400) is 500 long and is cut to the radius of 100, a fifth of it, which gives
// (60, 80). The button case ends its drag at (150, 810), outside the button, and still shows no
// stick: where the press began decides.
INSTANTIATE_TEST_SUITE_P(
    Drags, TouchStickDrags,
    ::testing::Values(StickCase{"InTheDeadZone", {270, 400}, {3, 4}, glm::vec2(3, 4)},
                      StickCase{"WithinTheRim", {270, 400}, {30, -40}, glm::vec2(30, -40)},
                      StickCase{"PastTheRimHeldOnIt", {270, 400}, {300, 400}, glm::vec2(60, 80)},
                      StickCase{"PressOnAButton", {50, 910}, {100, -100}, std::nullopt}),
    CaseName{});

TEST_F(TouchStickFixture, TheStickHidesWhenTheFingerLiftsOrTheGameStops) {
    Pointer().Down({270, 400});
    StepFrame();
    ASSERT_TRUE(Shown());
    // The finger stays down through both changes of the time scale, so the stick has to hide and
    // come back without a second press.
    GetScene().GetTime().SetTimeScale(0.0f);
    StepFrame();
    EXPECT_FALSE(Shown()) << "stopped";
    GetScene().GetTime().SetTimeScale(1.0f);
    StepFrame();
    EXPECT_TRUE(Shown()) << "the drag goes on";
    Pointer().Up();
    StepFrame();
    EXPECT_FALSE(Shown()) << "lifted";
}

} // namespace
} // namespace roomfall

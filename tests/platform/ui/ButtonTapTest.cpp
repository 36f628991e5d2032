/*
 * Builds a small canvas from JSON, taps it through the scene's pointer input and checks which
 * buttons called back. Each button passes its own number to one log on the canvas, so the log
 * shows both which buttons were pressed and in what order. A tap runs from pointer input through a
 * stepped frame to the button and from there to the log. The tests cover overlap, blocking images,
 * inactive widgets, a second finger and a stopped clock.
 */
#include "platform/content/ContentReader.h"
#include "platform/scene/CaseName.h"
#include "platform/scene/SceneFixture.h"
#include "platform/ui/UiComponents.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace roomfall {
namespace {

// Writes the argument of every call it gets, so a test can tell which button was pressed.
class PressLog : public Behaviour {
public:
    static void Describe(TypeBuilder& type) { type.Method("Pressed", &PressLog::Pressed); }

    std::vector<float> Presses;
    void Pressed(float button) { Presses.push_back(button); }
};

// The canvas fills the screen. Back (x 170-370, y 380-580) and Front (x 270-470) overlap, Front
// drawn later; Back holds a plain icon and a badge that blocks taps (x 170-220, y 380-430).
// Hidden (x 220-320, y 730-830) lies under Cover (y 730-830 across the screen), which blocks taps.
constexpr const char* CanvasJson = R"({
  "name": "Canvas",
  "components": [
    {"type": "UiRect", "_anchorMin": [0, 0, 0], "_anchorMax": [1, 1, 0], "_size": [0, 0, 0]},
    {"type": "UiInput"},
    {"type": "PressLog"}
  ],
  "children": [
    {
      "name": "Back",
      "components": [
        {"type": "UiRect", "_size": [200, 200, 0]},
        {"type": "Image"},
        {"type": "Button", "_onClick": [{"target": "Canvas", "method": "Pressed", "argument": 1}]}
      ],
      "children": [
        {"name": "Icon", "components": [{"type": "UiRect", "_size": [200, 200, 0]}, {"type": "Image"}]},
        {
          "name": "Badge",
          "components": [
            {"type": "UiRect", "_anchorMin": [0, 0, 0], "_anchorMax": [0, 0, 0], "_pivot": [0, 0, 0],
             "_size": [50, 50, 0]},
            {"type": "Image", "_blocksTaps": true}
          ]
        }
      ]
    },
    {
      "name": "Front",
      "position": [100, 0, 0],
      "components": [
        {"type": "UiRect", "_size": [200, 200, 0]},
        {"type": "Button", "_onClick": [{"target": "Canvas", "method": "Pressed", "argument": 2}]}
      ]
    },
    {
      "name": "Hidden",
      "position": [0, 300, 0],
      "components": [
        {"type": "UiRect", "_size": [100, 100, 0]},
        {"type": "Button", "_onClick": [{"target": "Canvas", "method": "Pressed", "argument": 3}]}
      ]
    },
    {
      "name": "Cover",
      "position": [0, 300, 0],
      "components": [{"type": "UiRect", "_size": [540, 100, 0]}, {"type": "Image", "_blocksTaps": true}]
    }
  ]
})";

class ButtonTapFixture : public SceneFixture {
protected:
    // The component types must be registered before the reader meets their names in the JSON. The
    // object read is only a template: it goes at the end of the constructor, so _canvas has to
    // point at the instance in the scene. An issue found while reading fails the test here, before
    // a missing button could be mistaken for a missed tap.
    ButtonTapFixture() {
        RegisterUiComponents(Registry());
        Registry().Register<PressLog>("PressLog");
        ContentReader reader(Registry());
        reader.BeginFile("canvas");
        std::unique_ptr<GameObject> canvas = reader.ReadObject(nlohmann::json::parse(CanvasJson), "");
        reader.EndFile({canvas.get()});
        EXPECT_TRUE(reader.Issues().empty());
        _canvas = &GetScene().Instantiate(*canvas);
        // One frame runs before the first tap, so tests start on a canvas that the scene has
        // already stepped.
        StepFrame();
    }

    PointerInput& Pointer() { return GetScene().Services().Pointer; }
    GameObject& Canvas() { return *_canvas; }
    // Looks the log up on the scene's instance at each call, and the reference shows presses as
    // they come in.
    const std::vector<float>& Presses() { return _canvas->GetComponent<PressLog>()->Presses; }

    // Steps one frame the way the app does, with the pointer read at its start.
    void StepFrame() {
        Pointer().BeginFrame();
        GetScene().Step(FrameDelta);
        Pointer().EndFrame();
    }

    // Presses in one frame and releases in the next. The move comes before Up, so the release
    // happens at the second point; with equal points this is a plain tap.
    void Tap(glm::vec2 down, glm::vec2 up) {
        Pointer().Down(down);
        StepFrame();
        Pointer().Move(up);
        Pointer().Up();
        StepFrame();
    }

private:
    // Not owned; set once in the constructor.
    GameObject* _canvas = nullptr;
};

struct TapCase {
    std::string Name;
    glm::vec2 Point;
    // The number the button passes to the log, or nothing when no button may react.
    std::optional<float> Pressed;
};

void PrintTo(const TapCase& c, std::ostream* out) {
    *out << c.Name;
}

class ButtonTaps : public ButtonTapFixture, public ::testing::WithParamInterface<TapCase> {};

TEST_P(ButtonTaps, PressTheTopmostButtonUnderTheTap) {
    const TapCase& c = GetParam();
    Tap(c.Point, c.Point);
    if (c.Pressed) {
        // Compares the whole list, so a second press, or one of the button beneath, fails as well.
        EXPECT_EQ(Presses(), std::vector<float>{*c.Pressed});
    } else {
        EXPECT_TRUE(Presses().empty());
    }
}

// At x 320 Back and Front overlap, and Front wins as the later sibling. The point (470, 580) is
// Front's top right corner, so a rectangle's edge counts as inside. The badge at (190, 400) blocks
// taps but is a child of Back, so the tap goes up to Back's button; Cover is no relative of
// Hidden, so there the tap ends without a press.
INSTANTIATE_TEST_SUITE_P(Cases, ButtonTaps,
                         ::testing::Values(TapCase{"OnlyBack", {250, 480}, 1.0f},
                                           TapCase{"OverlapGoesToTheLaterSibling", {320, 480}, 2.0f},
                                           TapCase{"OnlyFront", {420, 480}, 2.0f},
                                           TapCase{"OnTheEdge", {470, 580}, 2.0f},
                                           TapCase{"BlockingChildPassesTheTapToItsButton", {190, 400}, 1.0f},
                                           TapCase{"CoveredButtonIsNotPressed", {270, 780}, std::nullopt},
                                           TapCase{"NothingThere", {50, 50}, std::nullopt}),
                         CaseName{});

// Press and release must hit the same button: the first tap goes from Back to Front, the second
// from Front to bare canvas.
TEST_F(ButtonTapFixture, ATapThatEndsOnAnotherButtonPressesNothing) {
    Tap({250, 480}, {420, 480});
    Tap({420, 480}, {50, 50});
    EXPECT_TRUE(Presses().empty());
}

// With Front inactive the point in the overlap reaches Back, and with Cover inactive the button
// beneath it can be pressed, hence 1 and then 3.
TEST_F(ButtonTapFixture, HiddenWidgetsNeitherTakeNorBlockTaps) {
    Canvas().FindChild("Front")->SetActive(false);
    Canvas().FindChild("Cover")->SetActive(false);
    Tap({320, 480}, {320, 480});
    Tap({270, 780}, {270, 780});
    EXPECT_EQ(Presses(), (std::vector<float>{1.0f, 3.0f}));
}

TEST_F(ButtonTapFixture, AnotherFingersTapPressesTheButtonWhileThePointerDrags) {
    // The dragging finger went down on a button; the other finger's tap presses the button it
    // lands on and leaves the drag's own press pending.
    Pointer().Down({250, 480});
    StepFrame();
    Pointer().Move({60, 60});
    Pointer().Tap({420, 480});
    StepFrame();
    EXPECT_EQ(Presses(), std::vector<float>{2.0f});
    Pointer().Tap({270, 780});
    Pointer().Tap({50, 50});
    StepFrame();
    // Two taps came in before one frame; the second frame would reveal one that was handled late.
    StepFrame();
    EXPECT_EQ(Presses(), std::vector<float>{2.0f}) << "a covered button and bare canvas take no tap";
    // The drag returns to the button it went down on, so its release counts as a tap there
    // although the finger left the button in between.
    Pointer().Move({250, 480});
    Pointer().Up();
    StepFrame();
    EXPECT_EQ(Presses(), (std::vector<float>{2.0f, 1.0f})) << "the dragging finger's own tap";
}

TEST_F(ButtonTapFixture, TapsWorkWhileTheGameIsPaused) {
    // Scaled time stops, but the scene still steps, and taps must not depend on the clock.
    // Otherwise a menu shown at scale 0 could not be used.
    GetScene().GetTime().SetTimeScale(0.0f);
    Tap({250, 480}, {250, 480});
    EXPECT_EQ(Presses(), std::vector<float>{1.0f});
}

} // namespace
} // namespace roomfall

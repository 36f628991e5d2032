/*
 * Checks how WindowPointer turns SDL mouse, finger, window and app events into the reports of a
 * PointerInput. Small builders make the events in window pixels, with y growing downwards; the
 * parameterised test feeds a case's events in order, writes each report down as text and compares
 * the whole list. The expected texts are in screen pixels with y growing upwards, so window point
 * (100, 100) is heard as "100 860". A last test goes through frames instead and reads the
 * pointer's state as the game would.
 */
#include "app/WindowPointer.h"

#include "app/SdlTestEvents.h"
#include "platform/input/PointerInput.h"
#include "platform/scene/CaseName.h"

#include <SDL_touch.h>
#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace roomfall {
namespace {

// A window the size of the game screen: window point (x, y) is screen point (x, 960 - y).
constexpr glm::ivec2 Window{540, 960};

// SDL gives the mouse events it makes up from touches the device id SDL_TOUCH_MOUSEID in `which`;
// the default 0 stands for a real mouse here. The event is zeroed first, so fields not set below
// hold no stray values.
SDL_Event MouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event event{};
    event.type = type;
    event.button.button = button;
    event.button.which = which;
    event.button.x = x;
    event.button.y = y;
    return event;
}

SDL_Event MouseDown(int x, int y) {
    return MouseButton(SDL_MOUSEBUTTONDOWN, x, y);
}

SDL_Event MouseUp(int x, int y) {
    return MouseButton(SDL_MOUSEBUTTONUP, x, y);
}

// A motion event names no single button, so whether the move belongs to a drag has to come from
// the button events before it.
SDL_Event MouseMove(int x, int y, Uint32 which = 0) {
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.which = which;
    event.motion.x = x;
    event.motion.y = y;
    return event;
}

// Finger points are given in window pixels and sent as SDL sends them, in fractions of the window.
SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y) {
    SDL_Event event{};
    event.type = type;
    event.tfinger.fingerId = finger;
    // Finger point (480, 60) becomes about (0.889, 0.0625). Multiplied by the window size again
    // and turned upside down, it is heard as "480 900".
    event.tfinger.x = x / static_cast<float>(Window.x);
    event.tfinger.y = y / static_cast<float>(Window.y);
    return event;
}

SDL_Event FingerDown(SDL_FingerID finger, float x, float y) {
    return Finger(SDL_FINGERDOWN, finger, x, y);
}

SDL_Event FingerMove(SDL_FingerID finger, float x, float y) {
    return Finger(SDL_FINGERMOTION, finger, x, y);
}

SDL_Event FingerUp(SDL_FingerID finger, float x, float y) {
    return Finger(SDL_FINGERUP, finger, x, y);
}

// One run of events on a fresh pointer. Hover is handed to WindowPointer and decides whether a
// mouse move with no button down is reported. Heard has to match in full and in order, so an empty
// list demands silence.
struct WindowPointerCase {
    std::string Name;
    bool Hover;
    std::vector<SDL_Event> Events;
    // What the pointer hears, in screen pixels: "down x y", "move x y", "up", "tap x y".
    std::vector<std::string> Heard;
};

// GoogleTest finds this by the type of its argument and prints the case's name in messages; it has
// to stay in the same namespace as the struct.
void PrintTo(const WindowPointerCase& c, std::ostream* out) {
    *out << c.Name;
}

// Positions are rounded because finger points pass through fractions of the window and may come
// back slightly off a whole pixel. "up" leaves its position out, so the cases say nothing about
// where a release is reported. A Press falls through to "press", a text no case expects, and so
// fails the comparison.
std::string Said(const InputEvent& report) {
    const auto at = [&] {
        return " " + std::to_string(std::lround(report.Position.x)) + " " +
               std::to_string(std::lround(report.Position.y));
    };
    switch (report.Type) {
    case InputEvent::Kind::Down:
        return "down" + at();
    case InputEvent::Kind::Move:
        return "move" + at();
    case InputEvent::Kind::Up:
        return "up";
    case InputEvent::Kind::Tap:
        return "tap" + at();
    case InputEvent::Kind::Press:
        break;
    }
    return "press";
}

class WindowPointerEvents : public ::testing::TestWithParam<WindowPointerCase> {};

TEST_P(WindowPointerEvents, FeedThePointerWhatTheFingersAndTheMouseDo) {
    const WindowPointerCase& c = GetParam();
    PointerInput pointer;
    std::vector<std::string> heard;
    // The listener is in place before the first event, so the list misses no report. It hears them
    // without a BeginFrame, which lets a case check the order of several reports that a frame's
    // state would merge.
    pointer.SetReportListener([&](const InputEvent& report) { heard.push_back(Said(report)); });
    WindowPointer windowPointer(pointer, c.Hover);
    // The window size goes in with each event, as it is needed to turn fractions and window pixels
    // into screen points.
    for (const SDL_Event& event : c.Events) {
        windowPointer.Handle(event, Window);
    }
    EXPECT_EQ(heard, c.Heard);
}

// The first finger drags and a second can only tap, reported once when it lifts, at the point
// where it went down. A slide from (480, 60) to (494, 72) is about 18 pixels and still a tap; one
// of 40 pixels is not, even when the finger comes back to its start before lifting. A second
// finger keeps its pending tap when the first lifts, but a lost focus drops it. After a lost
// focus, later moves and releases of the old finger or button stay silent until a new press.
INSTANTIATE_TEST_SUITE_P(
    Cases, WindowPointerEvents,
    ::testing::Values(
        // The mouse.
        WindowPointerCase{"MouseDragAndRelease",
                          false,
                          {MouseDown(100, 100), MouseMove(150, 120), MouseUp(150, 120)},
                          {"down 100 860", "move 150 840", "up"}},
        WindowPointerCase{"MouseHoversWhenAllowed", true, {MouseMove(10, 20)}, {"move 10 940"}},
        WindowPointerCase{
            "MouseMovesCountOnlyWhileDownWithoutHover",
            false,
            {MouseMove(10, 20), MouseDown(30, 40), MouseMove(50, 60), MouseUp(50, 60), MouseMove(70, 80)},
            {"down 30 920", "move 50 900", "up"}},
        WindowPointerCase{"OtherButtonsAreNoPointer",
                          false,
                          {MouseButton(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_BUTTON_RIGHT),
                           MouseButton(SDL_MOUSEBUTTONUP, 10, 10, SDL_BUTTON_RIGHT)},
                          {}},
        WindowPointerCase{"TheMouseThatTouchesMimicIsIgnored",
                          true,
                          {MouseButton(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID),
                           MouseMove(20, 20, SDL_TOUCH_MOUSEID)},
                          {}},
        // One finger.
        WindowPointerCase{"FingerDragAndLift",
                          false,
                          {FingerDown(1, 270, 480), FingerMove(1, 270, 380), FingerUp(1, 270, 380)},
                          {"down 270 480", "move 270 580", "up"}},
        WindowPointerCase{
            "AFingerWhileTheMouseIsDownDragsNothing",
            false,
            {MouseDown(100, 100), FingerDown(1, 270, 480), FingerMove(1, 300, 480), MouseUp(100, 100)},
            {"down 100 860", "up"}},
        // Two fingers.
        WindowPointerCase{"ASecondFingerTapsWhileTheFirstDrags",
                          false,
                          {FingerDown(1, 270, 480), FingerMove(1, 270, 400), FingerDown(2, 480, 60),
                           FingerUp(2, 480, 60), FingerMove(1, 270, 380), FingerUp(1, 270, 380)},
                          {"down 270 480", "move 270 560", "tap 480 900", "move 270 580", "up"}},
        WindowPointerCase{
            "ATapMaySlideALittleAndLandsWhereItBegan",
            false,
            {FingerDown(1, 270, 480), FingerDown(2, 480, 60), FingerMove(2, 492, 70), FingerUp(2, 494, 72)},
            {"down 270 480", "tap 480 900"}},
        WindowPointerCase{"ASecondFingerThatSwipesIsNoTap",
                          false,
                          {FingerDown(1, 270, 480), FingerDown(2, 480, 60), FingerMove(2, 440, 60),
                           FingerMove(2, 480, 60), FingerUp(2, 480, 60)},
                          {"down 270 480"}},
        WindowPointerCase{"AThirdFingerIsIgnored",
                          false,
                          {FingerDown(1, 270, 480), FingerDown(2, 100, 100), FingerDown(3, 400, 100),
                           FingerMove(3, 410, 100), FingerUp(3, 400, 100), FingerUp(2, 100, 100)},
                          {"down 270 480", "tap 100 860"}},
        WindowPointerCase{"TheDragEndsWhenItsOwnFingerLifts",
                          false,
                          {FingerDown(1, 270, 480), FingerDown(2, 100, 100), FingerUp(1, 270, 480),
                           FingerMove(2, 105, 100), FingerUp(2, 105, 100)},
                          {"down 270 480", "up", "tap 100 860"}},
        WindowPointerCase{
            "AFingerDownAfterTheDragsLiftsStartsTheNextDrag",
            false,
            {FingerDown(1, 270, 480), FingerUp(1, 270, 480), FingerDown(2, 100, 100), FingerMove(2, 100, 50)},
            {"down 270 480", "up", "down 100 860", "move 100 910"}},
        // Fingers and buttons whose release never comes.
        WindowPointerCase{"LosingTheFocusLiftsTheDraggingFinger",
                          false,
                          {FingerDown(1, 270, 480), FingerMove(1, 270, 400),
                           WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST), FingerMove(1, 270, 300),
                           FingerUp(1, 270, 300), FingerDown(2, 100, 100)},
                          {"down 270 480", "move 270 560", "up", "down 100 860"}},
        WindowPointerCase{"LosingTheFocusLiftsTheMouseButton",
                          false,
                          {MouseDown(100, 100), WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST), MouseMove(120, 100),
                           MouseUp(120, 100)},
                          {"down 100 860", "up"}},
        WindowPointerCase{"LosingTheFocusForgetsAPendingTap",
                          false,
                          {FingerDown(1, 270, 480), FingerDown(2, 100, 100),
                           WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST), FingerUp(2, 100, 100)},
                          {"down 270 480", "up"}},
        WindowPointerCase{
            "GoingToTheBackgroundLiftsTheFinger",
            false,
            {FingerDown(1, 270, 480), AppEvent(SDL_APP_WILLENTERBACKGROUND), FingerUp(1, 270, 480)},
            {"down 270 480", "up"}},
        WindowPointerCase{"HavingGoneToTheBackgroundLiftsTheFinger",
                          false,
                          {FingerDown(1, 270, 480), AppEvent(SDL_APP_DIDENTERBACKGROUND)},
                          {"down 270 480", "up"}},
        WindowPointerCase{"LosingTheFocusWithNothingDownSaysNothing",
                          true,
                          {WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST), AppEvent(SDL_APP_DIDENTERBACKGROUND)},
                          {}},
        WindowPointerCase{"OtherWindowEventsLeaveTheDragAlone",
                          false,
                          {FingerDown(1, 270, 480), WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED),
                           WindowEvent(SDL_WINDOWEVENT_RESIZED), FingerMove(1, 270, 470)},
                          {"down 270 480", "move 270 490"}}),
    CaseName{});

// What the game reads: the frame after the focus went, the pointer is up and the walk stops.
TEST(WindowPointer, AfterTheFocusGoesTheGameReadsThePointerReleased) {
    // The listener cases show that an "up" is sent; this one shows that it also reaches the state
    // a frame reads.
    PointerInput pointer;
    WindowPointer windowPointer(pointer, false);
    windowPointer.Handle(FingerDown(1, 270, 480), Window);
    // Closing a frame here puts the press in an earlier frame than the release, so the pointer is
    // already held when the focus goes.
    pointer.BeginFrame();
    pointer.EndFrame();
    // The move and the loss both arrive between two frames, so the next BeginFrame has to take in
    // both, and the release must win over the drag.
    windowPointer.Handle(FingerMove(1, 270, 380), Window);
    windowPointer.Handle(WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST), Window);
    pointer.BeginFrame();
    // Read between BeginFrame and EndFrame, where the game's own frame would look.
    EXPECT_TRUE(pointer.ReleasedThisFrame());
    EXPECT_FALSE(pointer.Held());
    pointer.EndFrame();
}

} // namespace
} // namespace roomfall

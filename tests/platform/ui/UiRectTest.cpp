/*
 * Places widgets through anchors, pivot, size, position and scale and compares the resulting
 * screen rectangles with ones worked out by hand. A rectangle is computed from the parent's, so
 * most tests build a short chain of objects and read the rectangle of the innermost. One group
 * uses a fixed panel, another a scene with screens of different shapes, and the last tests cover a
 * missing UI parent, a moving parent and placement at a screen point. Coordinates start at the
 * bottom left and y grows upwards.
 */
#include "platform/ui/UiRect.h"

#include "platform/scene/CaseName.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneFixture.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace roomfall {
namespace {

// One widget laid out inside a 200 x 100 panel whose bottom-left corner is at (100, 200).
struct LayoutCase {
    std::string Name;
    // Anchors are fractions of the parent's rectangle: (0, 0) is its bottom left corner and (1, 1)
    // its top right.
    glm::vec2 AnchorMin;
    glm::vec2 AnchorMax;
    // A fraction of the widget's own size; this is the point that Position moves and that Scale
    // leaves in place.
    glm::vec2 Pivot;
    // Added to the distance between the anchors. With equal anchors it is the plain size; with
    // stretched ones 0 fills the span and a negative value leaves a margin.
    glm::vec2 Size;
    // The offset of the pivot from its place between the anchors, in the parent's units.
    glm::vec2 Position;
    glm::vec2 Scale;
    // Bottom left and top right corners on the screen, after scaling.
    glm::vec2 ExpectedMin;
    glm::vec2 ExpectedMax;
};

void PrintTo(const LayoutCase& c, std::ostream* out) {
    *out << c.Name;
}

class UiRectLayout : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(UiRectLayout, PlacesTheWidgetInsideItsParent) {
    const LayoutCase& c = GetParam();
    // The canvas has no UiRect, so the panel is laid out on the default screen. With anchors and
    // pivot at 0, its position is also its bottom left corner.
    GameObject canvas("Canvas");
    UiRect& panelRect = canvas.AddChild("Panel").AddComponent<UiRect>();
    panelRect.SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
    panelRect.SetPivot({0.0f, 0.0f});
    panelRect.SetSize({200.0f, 100.0f});
    panelRect.SetAnchoredPosition({100.0f, 200.0f});

    GameObject& widget = canvas.Child(0).AddChild("Widget");
    // Only x and y matter for the layout; z keeps a scale of 1.
    widget.GetTransform().SetLocalScale({c.Scale, 1.0f});
    UiRect& rect = widget.AddComponent<UiRect>();
    rect.SetAnchors(c.AnchorMin, c.AnchorMax);
    rect.SetPivot(c.Pivot);
    rect.SetSize(c.Size);
    rect.SetAnchoredPosition(c.Position);

    ScreenRect placed = rect.Rect();
    EXPECT_FLOAT_EQ(placed.Min.x, c.ExpectedMin.x);
    EXPECT_FLOAT_EQ(placed.Min.y, c.ExpectedMin.y);
    EXPECT_FLOAT_EQ(placed.Max.x, c.ExpectedMax.x);
    EXPECT_FLOAT_EQ(placed.Max.y, c.ExpectedMax.y);
}

// The panel spans (100, 200) to (300, 300). With a margin of (-20, -10) the widget is 180 x 90
// around the centre (200, 250), which gives (110, 205) to (290, 295). The top strip has both
// anchors at y 1, so its height is the 30 of its size alone, and a pivot at y 1 hangs it down from
// 300 to 270. Scaled by 2 around a left pivot at (100, 250), a 40 x 20 widget becomes 80 x 40 and
// grows to the right only, to (100, 230) and (180, 270).
INSTANTIATE_TEST_SUITE_P(Cases, UiRectLayout,
                         ::testing::Values(LayoutCase{"CentredOnTheParentsCentre",
                                                      {0.5f, 0.5f},
                                                      {0.5f, 0.5f},
                                                      {0.5f, 0.5f},
                                                      {40, 20},
                                                      {0, 0},
                                                      {1, 1},
                                                      {180, 240},
                                                      {220, 260}},
                                           LayoutCase{"PinnedToTheTopRightCorner",
                                                      {1, 1},
                                                      {1, 1},
                                                      {1, 1},
                                                      {40, 20},
                                                      {-10, -5},
                                                      {1, 1},
                                                      {250, 275},
                                                      {290, 295}},
                                           LayoutCase{"PivotAtTheBottomLeft",
                                                      {0, 0},
                                                      {0, 0},
                                                      {0, 0},
                                                      {40, 20},
                                                      {10, 5},
                                                      {1, 1},
                                                      {110, 205},
                                                      {150, 225}},
                                           LayoutCase{"StretchedOverTheWholeParent",
                                                      {0, 0},
                                                      {1, 1},
                                                      {0.5f, 0.5f},
                                                      {0, 0},
                                                      {0, 0},
                                                      {1, 1},
                                                      {100, 200},
                                                      {300, 300}},
                                           LayoutCase{"StretchedWithAMargin",
                                                      {0, 0},
                                                      {1, 1},
                                                      {0.5f, 0.5f},
                                                      {-20, -10},
                                                      {0, 0},
                                                      {1, 1},
                                                      {110, 205},
                                                      {290, 295}},
                                           LayoutCase{"StretchedAcrossTheTopStrip",
                                                      {0, 1},
                                                      {1, 1},
                                                      {0.5f, 1},
                                                      {0, 30},
                                                      {0, 0},
                                                      {1, 1},
                                                      {100, 270},
                                                      {300, 300}},
                                           LayoutCase{"ScaledAroundItsPivot",
                                                      {0.5f, 0.5f},
                                                      {0.5f, 0.5f},
                                                      {0.5f, 0.5f},
                                                      {40, 20},
                                                      {0, 0},
                                                      {2, 0.5f},
                                                      {160, 245},
                                                      {240, 255}},
                                           LayoutCase{"ScaledAroundALeftPivot",
                                                      {0, 0.5f},
                                                      {0, 0.5f},
                                                      {0, 0.5f},
                                                      {40, 20},
                                                      {0, 0},
                                                      {2, 2},
                                                      {100, 230},
                                                      {180, 270}}),
                         CaseName{});

// The same canvas on screens of three shapes: the reference, a 9:20 phone's and a landscape
// window's (see Letterbox).
struct ScreenCase {
    std::string Name;
    // Width and height in pixels.
    glm::vec2 Screen;
    // A 72 x 72 button, 16 away from the top and right edges.
    ScreenRect TopRightButton;
    // A 300 x 22 bar centred across the screen, 40 above the bottom edge.
    ScreenRect BottomBar;
    // A 400 x 880 panel pinned to the middle, 40 above it.
    ScreenRect MiddlePanel;
};

void PrintTo(const ScreenCase& c, std::ostream* out) {
    *out << c.Name;
}

class UiRectOnScreen : public SceneFixture, public ::testing::WithParamInterface<ScreenCase> {};

TEST_P(UiRectOnScreen, EdgeWidgetsKeepToTheirEdgesAndTheMiddleBoxFitsTheScreen) {
    const ScreenCase& c = GetParam();
    // Replaces the scene's default screen size before any rectangle is read.
    GetScene().SetScreenSize(c.Screen);
    GameObject& canvas = GetScene().CreateObject("Canvas");
    UiRect& canvasRect = canvas.AddComponent<UiRect>();
    // Stretches the canvas over the whole screen, so its children's anchors refer to the real
    // edges.
    canvasRect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    canvasRect.SetSize({0.0f, 0.0f});
    // Uses one point as both anchors and as the pivot, so the position is the gap between matching
    // points. For the corner (1, 1), an offset of -16 leaves 16 pixels between the two top right
    // corners.
    const auto add = [&](const char* name, glm::vec2 anchor, glm::vec2 size, glm::vec2 position) -> UiRect& {
        UiRect& rect = canvas.AddChild(name).AddComponent<UiRect>();
        rect.SetAnchors(anchor, anchor);
        rect.SetPivot(anchor);
        rect.SetSize(size);
        rect.SetAnchoredPosition(position);
        return rect;
    };
    // On the reference screen the right edge is 540 - 16 = 524 and the left 524 - 72 = 452. The
    // landscape screen gives 944 and 872: the button keeps its size there.
    const UiRect& button = add("Pause", {1.0f, 1.0f}, {72.0f, 72.0f}, {-16.0f, -16.0f});
    const UiRect& bar = add("AmmoBar", {0.5f, 0.0f}, {300.0f, 22.0f}, {0.0f, 40.0f});
    // Anchored to the middle on both axes, unlike the two above, so this one shrinks on a screen
    // too low for it. Its offset shrinks as well: at 0.5625 the 40 become 22.5, which puts the
    // centre at 270 + 22.5 = 292.5 and the bottom at 292.5 - 247.5 = 45.
    UiRect& panel = add("Panel", {0.5f, 0.5f}, {400.0f, 880.0f}, {0.0f, 40.0f});
    // Keeps its default anchors, the middle of the panel. On the landscape screen at full scale
    // its lower edge would be at 270 + 40 - 380 - 40 = -110, below the screen; at 0.5625 it is at
    // 56.25.
    UiRect& start = panel.Owner().AddChild("Start").AddComponent<UiRect>();
    start.SetSize({200.0f, 80.0f});
    start.SetAnchoredPosition({0.0f, -380.0f});

    // Allows a hundredth of a pixel for the rounding that scaling brings in.
    const auto expectRect = [](const ScreenRect& seen, const ScreenRect& expected) {
        EXPECT_NEAR(seen.Min.x, expected.Min.x, 0.01f);
        EXPECT_NEAR(seen.Min.y, expected.Min.y, 0.01f);
        EXPECT_NEAR(seen.Max.x, expected.Max.x, 0.01f);
        EXPECT_NEAR(seen.Max.y, expected.Max.y, 0.01f);
    };
    expectRect(button.Rect(), c.TopRightButton);
    expectRect(bar.Rect(), c.BottomBar);
    expectRect(panel.Rect(), c.MiddlePanel);
    // The panel's children shrink with it and stay on the screen.
    EXPECT_GE(start.Rect().Min.y, 0.0f);
    // The child's width follows the panel's scale: 200 at scale 1, 112.5 at 0.5625.
    EXPECT_NEAR(start.Rect().Size().x, 200.0f * panel.ScreenScale().x, 0.01f);
    // A widget placed at a screen point lands there whatever the shape.
    panel.SetScreenPosition({100.0f, 200.0f});
    // Moving the panel has to undo the screen's scale to find the position to store, so reading
    // the point back checks both directions.
    EXPECT_NEAR(panel.ScreenPosition().x, 100.0f, 0.01f);
    EXPECT_NEAR(panel.ScreenPosition().y, 200.0f, 0.01f);
}

// The middle box takes the smaller of width / 540 and height / 960, but at most 1. The tall phone
// gives 1 and 1.25, so the box stays at full size and only its centre moves, from 520 to 640. The
// landscape window gives 1.78 and 0.5625.
INSTANTIATE_TEST_SUITE_P(Cases, UiRectOnScreen,
                         ::testing::Values(ScreenCase{"Reference",
                                                      {540, 960},
                                                      {{452, 872}, {524, 944}},
                                                      {{120, 40}, {420, 62}},
                                                      {{70, 80}, {470, 960}}},
                                           // The top stays at the top and the bottom at the bottom; the
                                           // middle box keeps its size in the middle.
                                           ScreenCase{"TallPhone",
                                                      {540, 1200},
                                                      {{452, 1112}, {524, 1184}},
                                                      {{120, 40}, {420, 62}},
                                                      {{70, 200}, {470, 1080}}},
                                           // 540 of 960 pixels high: the middle box at 0.5625 of its size.
                                           ScreenCase{"Landscape",
                                                      {960, 540},
                                                      {{872, 452}, {944, 524}},
                                                      {{330, 40}, {630, 62}},
                                                      {{367.5f, 45.0f}, {592.5f, 540.0f}}}),
                         CaseName{});

// The parent has no UiRect and there is no scene to give a screen size, so the layout falls back
// to 540 x 960.
TEST(UiRect, WithoutAUiParentItIsLaidOutOnTheWholeScreen) {
    GameObject root("World");
    UiRect& rect = root.AddChild("Label").AddComponent<UiRect>();
    rect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    rect.SetSize({0.0f, 0.0f});

    ScreenRect placed = rect.Rect();
    EXPECT_EQ(placed.Min, glm::vec2(0.0f, 0.0f));
    EXPECT_EQ(placed.Max, glm::vec2(540.0f, 960.0f));
}

TEST(UiRect, ChildrenFollowTheirParentsPositionAndScale) {
    GameObject canvas("Canvas");
    GameObject& card = canvas.AddChild("Card");
    UiRect& cardRect = card.AddComponent<UiRect>();
    cardRect.SetSize({200.0f, 300.0f});
    // The title hangs from the middle of the card's top edge, 10 below it, so its place depends on
    // the card's height as well as on its position.
    UiRect& titleRect = card.AddChild("Title").AddComponent<UiRect>();
    titleRect.SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
    titleRect.SetPivot({0.5f, 1.0f});
    titleRect.SetSize({100.0f, 20.0f});
    titleRect.SetAnchoredPosition({0.0f, -10.0f});

    // The card is centred at (270, 480), so its top is at 630. The title's top is then 630 - 10 =
    // 620 and its right edge 270 + 50 = 320.
    EXPECT_EQ(titleRect.Rect().Max, glm::vec2(320.0f, 620.0f));

    // Sliding the card slides its title with it; scaling the card halves the title's offset too.
    cardRect.SetAnchoredPosition({2500.0f, 0.0f});
    // The shift goes far beyond the 540 pixels of the screen, so the test also shows that a
    // position is not held within it.
    EXPECT_EQ(titleRect.Rect().Max, glm::vec2(2820.0f, 620.0f));
    card.GetTransform().SetLocalScale({0.5f, 0.5f, 1.0f});
    // At half scale the card's top is 480 + 75 = 555 and the title's offset 5, so the title's top
    // is 550. Its size halves to 50 x 10 around x 2770, which gives 2745 to 2795 and 540 to 550.
    EXPECT_EQ(titleRect.Rect().Min, glm::vec2(2745.0f, 540.0f));
    EXPECT_EQ(titleRect.Rect().Max, glm::vec2(2795.0f, 550.0f));
    // The title has no scale of its own; it reports the one it gets from the card.
    EXPECT_EQ(titleRect.ScreenScale(), glm::vec2(0.5f, 0.5f));
}

// Uses a stretched and scaled parent and a pivot off the centre, so a mistake in undoing any of
// these moves the point. The text's size is never set, because the place of the pivot does not
// depend on it.
TEST(UiRect, SetScreenPositionPutsThePivotOnThePoint) {
    GameObject canvas("Canvas");
    GameObject& hud = canvas.AddChild("Hud");
    UiRect& hudRect = hud.AddComponent<UiRect>();
    hudRect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    hudRect.SetSize({-40.0f, -40.0f});
    // The 500 x 920 rectangle doubles around its centre and then spans (-230, -440) to (770,
    // 1400).
    hud.GetTransform().SetLocalScale({2.0f, 2.0f, 1.0f});
    UiRect& text = hud.AddChild("HealText").AddComponent<UiRect>();
    text.SetAnchors({1.0f, 0.0f}, {1.0f, 0.0f});
    text.SetPivot({0.25f, 0.75f});

    // The text's anchor is the parent's bottom right corner, (770, -440). In the parent's doubled
    // units the stored offset must therefore be (123 - 770) / 2 = -323.5 across and (456 + 440) /
    // 2 = 448 up.
    text.SetScreenPosition({123.0f, 456.0f});

    EXPECT_FLOAT_EQ(text.ScreenPosition().x, 123.0f);
    EXPECT_FLOAT_EQ(text.ScreenPosition().y, 456.0f);
}

} // namespace
} // namespace roomfall

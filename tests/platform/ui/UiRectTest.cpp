/*
 * Checks how a widget's screen rectangle follows from its parent's rectangle and its own anchors,
 * pivot, size, position and scale. A table covers single widgets in a fixed panel; the other tests
 * cover a widget with no UI parent, a child under a moved and scaled card, and a position given in
 * screen coordinates. No frame is stepped between setting and reading, so a read has to reflect
 * the setters called before it.
 */
#include "platform/ui/UiRect.h"

#include "platform/scene/CaseName.h"
#include "platform/scene/GameObject.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace roomfall {
namespace {

// One widget laid out inside a 200 x 100 panel whose bottom-left corner is at (100, 200).
struct LayoutCase {
    std::string Name;
    // Anchors are fractions of the parent, (0, 0) being its bottom-left corner. Where the two
    // anchors are equal the widget hangs on one point; where they differ it stretches with the
    // parent along that axis.
    glm::vec2 AnchorMin;
    glm::vec2 AnchorMax;
    // A fraction of the widget's own rectangle: the point that Position places and that Scale
    // leaves fixed.
    glm::vec2 Pivot;
    // Added to the span between the anchors. In StretchedWithAMargin the span is 200 x 100, so
    // (-20, -10) leaves 180 x 90.
    glm::vec2 Size;
    // Offset of the pivot from the anchor point. In PinnedToTheTopRightCorner the anchor is at
    // (300, 300), so (-10, -5) puts the top-right pivot at (290, 295).
    glm::vec2 Position;
    // Multiplies the finished size around the pivot: in ScaledAroundItsPivot 40 x 20 becomes 80 x
    // 10, still centred on (200, 250).
    glm::vec2 Scale;
    glm::vec2 ExpectedMin;
    glm::vec2 ExpectedMax;
};

void PrintTo(const LayoutCase& c, std::ostream* out) {
    *out << c.Name;
}

class UiRectLayout : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(UiRectLayout, PlacesTheWidgetInsideItsParent) {
    const LayoutCase& c = GetParam();
    GameObject canvas("Canvas");
    // The canvas has no UiRect, so the panel is laid out on the screen. With anchors and pivot at
    // the bottom left, its position is its bottom-left corner in screen coordinates.
    UiRect& panelRect = canvas.AddChild("Panel").AddComponent<UiRect>();
    panelRect.SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
    panelRect.SetPivot({0.0f, 0.0f});
    panelRect.SetSize({200.0f, 100.0f});
    panelRect.SetAnchoredPosition({100.0f, 200.0f});

    GameObject& widget = canvas.Child(0).AddChild("Widget");
    // Scale comes from the object's transform, while the other inputs belong to the UiRect.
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

// StretchedAcrossTheTopStrip mixes both kinds of axis. Across, the anchors span the panel's 200
// and the size adds nothing. Upward, both anchors sit at y 300 and the height is the plain 30,
// hanging down from a pivot at the top: y 270 to 300.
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
    // The card keeps its default anchors and pivot, which centre it on the screen at (270, 480): x
    // 170 to 370, y 330 to 630.
    cardRect.SetSize({200.0f, 300.0f});
    UiRect& titleRect = card.AddChild("Title").AddComponent<UiRect>();
    titleRect.SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
    titleRect.SetPivot({0.5f, 1.0f});
    titleRect.SetSize({100.0f, 20.0f});
    titleRect.SetAnchoredPosition({0.0f, -10.0f});

    // The title's pivot hangs 10 below the card's top centre, at (270, 620). Half of its width to
    // the right gives 320.
    EXPECT_EQ(titleRect.Rect().Max, glm::vec2(320.0f, 620.0f));

    // Sliding the card slides its title with it; scaling the card halves the title's offset too.
    cardRect.SetAnchoredPosition({2500.0f, 0.0f});
    EXPECT_EQ(titleRect.Rect().Max, glm::vec2(2820.0f, 620.0f));
    card.GetTransform().SetLocalScale({0.5f, 0.5f, 1.0f});
    // The card shrinks around its pivot at (2770, 480), so its top drops to 480 + 75 = 555. The
    // offset of 10 counts as 5, putting the title's top at 550, and its 100 x 20 becomes 50 x 10.
    EXPECT_EQ(titleRect.Rect().Min, glm::vec2(2745.0f, 540.0f));
    EXPECT_EQ(titleRect.Rect().Max, glm::vec2(2795.0f, 550.0f));
    EXPECT_EQ(titleRect.ScreenScale(), glm::vec2(0.5f, 0.5f));
}

TEST(UiRect, SetScreenPositionPutsThePivotOnThePoint) {
    GameObject canvas("Canvas");
    GameObject& hud = canvas.AddChild("Hud");
    UiRect& hudRect = hud.AddComponent<UiRect>();
    hudRect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    hudRect.SetSize({-40.0f, -40.0f});
    hud.GetTransform().SetLocalScale({2.0f, 2.0f, 1.0f});
    UiRect& text = hud.AddChild("HealText").AddComponent<UiRect>();
    text.SetAnchors({1.0f, 0.0f}, {1.0f, 0.0f});
    text.SetPivot({0.25f, 0.75f});

    // The hud is 500 x 920 scaled by 2, reaching from (-230, -440) to (770, 1400), so the text's
    // anchor is at (770, -440). Landing on (123, 456) takes an anchored position of (-323.5, 448),
    // the screen distance halved. A setter that ignored the anchor or the parent's scale would
    // miss the point.
    text.SetScreenPosition({123.0f, 456.0f});

    EXPECT_FLOAT_EQ(text.ScreenPosition().x, 123.0f);
    EXPECT_FLOAT_EQ(text.ScreenPosition().y, 456.0f);
}

} // namespace
} // namespace roomfall

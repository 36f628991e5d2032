/*
 * Checks that a slider keeps its value between zero and its maximum, reports the filled fraction,
 * and sizes a separate fill image to match. The clamping tests need only a bare object with a
 * Slider, while the fill test builds a small tree of UiRects and reads the fill's screen
 * rectangle.
 */
#include "platform/ui/Slider.h"

#include "platform/scene/CaseName.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/UiRect.h"

#include <gtest/gtest.h>
#include <string>

namespace roomfall {
namespace {

struct ClampCase {
    std::string Name;
    float MaxValue;
    float Value;
    float ExpectedValue;
    // Value over maximum: 55 of 110 gives 0.5. A maximum of zero must give 0, where a plain
    // division of 0 by 0 would give NaN.
    float ExpectedFraction;
};

void PrintTo(const ClampCase& c, std::ostream* out) {
    *out << c.Name;
}

class SliderClamping : public ::testing::TestWithParam<ClampCase> {};

TEST_P(SliderClamping, HoldsTheValueWithinZeroAndTheMaximum) {
    const ClampCase& c = GetParam();
    GameObject bar("HealthBar");
    Slider& slider = bar.AddComponent<Slider>();
    // The maximum goes in first, so that the value is clamped against the case's own limit.
    slider.SetMaxValue(c.MaxValue);
    slider.SetValue(c.Value);
    EXPECT_FLOAT_EQ(slider.Value(), c.ExpectedValue);
    EXPECT_FLOAT_EQ(slider.NormalizedValue(), c.ExpectedFraction);
}

INSTANTIATE_TEST_SUITE_P(Cases, SliderClamping,
                         ::testing::Values(ClampCase{"InRange", 110, 55, 55, 0.5f},
                                           ClampCase{"AboveTheMaximum", 110, 113, 110, 1.0f},
                                           ClampCase{"BelowZero", 12, -3, 0, 0.0f},
                                           ClampCase{"AtTheMaximum", 12, 12, 12, 1.0f},
                                           ClampCase{"ZeroMaximum", 0, 5, 0, 0.0f},
                                           ClampCase{"NegativeMaximumCountsAsZero", -4, 5, 0, 0.0f}),
                         CaseName{});

TEST(Slider, LoweringTheMaximumClampsTheValue) {
    GameObject bar("AmmoBar");
    Slider& slider = bar.AddComponent<Slider>();
    slider.SetMaxValue(30.0f);
    slider.SetValue(25.0f);
    slider.SetMaxValue(12.0f);
    EXPECT_FLOAT_EQ(slider.Value(), 12.0f);
    // The 25 is not remembered: once cut to 12 the value stays there, even when the maximum leaves
    // room for it again.
    slider.SetMaxValue(40.0f);
    EXPECT_FLOAT_EQ(slider.Value(), 12.0f);
}

TEST(Slider, StretchesItsFillImageToTheFilledPart) {
    // Built as bars with their own fill image are: a background, then a fill area holding the fill.
    GameObject bar("AmmoBar");
    UiRect& barRect = bar.AddComponent<UiRect>();
    barRect.SetPivot({0.0f, 0.0f});
    barRect.SetSize({200.0f, 20.0f});
    bar.AddChild("Background");
    GameObject& area = bar.AddChild("Fill Area");
    UiRect& areaRect = area.AddComponent<UiRect>();
    areaRect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    areaRect.SetSize({0.0f, 0.0f});
    UiRect& fillRect = area.AddChild("Fill").AddComponent<UiRect>();
    fillRect.SetSize({0.0f, 0.0f});

    Slider& slider = bar.AddComponent<Slider>();
    slider.SetFillRect(&fillRect);
    slider.SetMaxValue(12.0f);
    // Three of twelve is a quarter, so the fill must be 0.25 * 200 = 50 wide, keep the bar's full
    // height of 20 and start at the bar's bottom-left corner.
    slider.SetValue(3.0f);

    EXPECT_FALSE(slider.DrawsOwnFill());
    const ScreenRect bounds = barRect.Rect();
    EXPECT_EQ(fillRect.Rect().Min, bounds.Min);
    EXPECT_FLOAT_EQ(fillRect.Rect().Size().x, 50.0f);
    EXPECT_FLOAT_EQ(fillRect.Rect().Size().y, 20.0f);
}

} // namespace
} // namespace roomfall

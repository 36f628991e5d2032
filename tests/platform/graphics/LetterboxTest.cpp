#include "platform/graphics/Letterbox.h"

#include "platform/scene/CaseName.h"

#include <gtest/gtest.h>
#include <string>

namespace roomfall {
namespace {

struct ShapeCase {
    std::string Name;
    glm::ivec2 Window;
    glm::vec2 Screen;
    float Scale;
    glm::ivec2 Origin;
    glm::ivec2 Size;
};

void PrintTo(const ShapeCase& c, std::ostream* out) {
    *out << c.Name;
}

class ScreenShape : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(ScreenShape, GivesTheGameScreenTheWindowsShapeAtTheShorterSidesScale) {
    const ShapeCase& c = GetParam();
    const Letterbox letterbox(c.Window);
    EXPECT_NEAR(letterbox.ScreenSize().x, c.Screen.x, 0.01f);
    EXPECT_NEAR(letterbox.ScreenSize().y, c.Screen.y, 0.01f);
    EXPECT_NEAR(letterbox.Scale(), c.Scale, 1e-4f);
    EXPECT_EQ(letterbox.Origin(), c.Origin);
    EXPECT_EQ(letterbox.Size(), c.Size);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ScreenShape,
    ::testing::Values(
        ShapeCase{"Reference9x16", {540, 960}, {540, 960}, 1.0f, {0, 0}, {540, 960}},
        ShapeCase{"Phone9x16", {1080, 1920}, {540, 960}, 2.0f, {0, 0}, {1080, 1920}},
        // Taller than 9:16: 540 wide, and the height grows to fill the phone.
        ShapeCase{"TallPhone9x20", {1080, 2400}, {540, 1200}, 2.0f, {0, 0}, {1080, 2400}},
        // Wider than 9:16 but still portrait: 960 tall, and the width grows.
        ShapeCase{"Tablet3x4", {768, 1024}, {720, 960}, 1024.0f / 960.0f, {0, 0}, {768, 1024}},
        // Landscape: the height shows 540 pixels, so text is as large as the height allows.
        ShapeCase{"Landscape16x9", {1920, 1080}, {960, 540}, 2.0f, {0, 0}, {1920, 1080}},
        ShapeCase{"SmallLandscape", {640, 360}, {960, 540}, 2.0f / 3.0f, {0, 0}, {640, 360}},
        ShapeCase{"Square", {800, 800}, {960, 960}, 800.0f / 960.0f, {0, 0}, {800, 800}},
        ShapeCase{"Tiny", {90, 160}, {540, 960}, 1.0f / 6.0f, {0, 0}, {90, 160}},
        // Longer than 21:9: the screen stops growing and bars fill the rest.
        ShapeCase{
            "LongerThanTheWidestShape", {400, 2000}, {540, 1259.55f}, 400.0f / 540.0f, {0, 533}, {400, 933}},
        ShapeCase{"UltraWide", {3000, 600}, {1260, 540}, 600.0f / 540.0f, {800, 0}, {1400, 600}},
        ShapeCase{"EmptyWindow", {0, 0}, {960, 960}, 1.0f / 960.0f, {0, 0}, {1, 1}}),
    CaseName{});

TEST(Letterbox, MapsWindowPointsToScreenPixelsWithYUp) {
    const Letterbox tall({1080, 2400});
    EXPECT_EQ(tall.WindowToScreen({0, 2400}), glm::vec2(0, 0));
    EXPECT_EQ(tall.WindowToScreen({1080, 0}), glm::vec2(540, 1200));
    EXPECT_EQ(tall.WindowToScreen({540, 1200}), glm::vec2(270, 600));
    EXPECT_EQ(tall.BottomLeftOrigin(), glm::ivec2(0, 0));

    // Bars of 533 and 534 pixels above and below a 400 x 933 picture.
    const Letterbox barred({400, 2000});
    EXPECT_EQ(barred.BottomLeftOrigin(), glm::ivec2(0, 534));
    EXPECT_NEAR(barred.WindowToScreen({200, 1000}).y, barred.ScreenSize().y / 2.0f, 1.0f);
    // Points on the bars are held to the screen's edges.
    EXPECT_NEAR(barred.WindowToScreen({200, 10}).y, barred.ScreenSize().y, 1e-3f);
    EXPECT_EQ(barred.WindowToScreen({200, 1990}).y, 0.0f);
}

struct StartingCase {
    std::string Name;
    glm::ivec2 Desktop;
    glm::ivec2 Window;
};

void PrintTo(const StartingCase& c, std::ostream* out) {
    *out << c.Name;
}

class StartingWindow : public ::testing::TestWithParam<StartingCase> {};

TEST_P(StartingWindow, IsTheLargestPortraitWindowUpToTheReferenceThatFitsTheDesktop) {
    const StartingCase& c = GetParam();
    EXPECT_EQ(Letterbox::StartingWindowSize(c.Desktop), c.Window);
}

INSTANTIATE_TEST_SUITE_P(Cases, StartingWindow,
                         ::testing::Values(StartingCase{"LargeDesktop", {3840, 2100}, {540, 960}},
                                           // 1080 pixels less a taskbar: nine tenths are 945.
                                           StartingCase{"FullHdDesktop", {1920, 1050}, {532, 945}},
                                           StartingCase{"Desktop720", {1280, 690}, {349, 621}},
                                           StartingCase{"NarrowDesktop", {300, 1200}, {270, 480}},
                                           StartingCase{"NoDesktop", {0, 0}, {1, 1}}),
                         CaseName{});

} // namespace
} // namespace roomfall

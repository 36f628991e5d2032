/*
 * Checks how many display refreshes one frame should last so that the frame rate stays at or under
 * a cap.
 */
#include "platform/render/GlWindow.h"

#include "platform/scene/CaseName.h"

#include <gtest/gtest.h>
#include <string>

namespace roomfall {
namespace {

struct RefreshCase {
    std::string Name;
    int RefreshRate;
    double MaxFrameRate;
    int Refreshes;
};

void PrintTo(const RefreshCase& c, std::ostream* out) {
    *out << c.Name;
}

class RefreshesPerFrame : public ::testing::TestWithParam<RefreshCase> {};

TEST_P(RefreshesPerFrame, AreTheFewestThatLastAFrameAtTheCap) {
    const RefreshCase& c = GetParam();
    EXPECT_EQ(GlWindow::RefreshesPerFrame(c.RefreshRate, c.MaxFrameRate), c.Refreshes);
}

// At 144 Hz with a cap of 40, three refreshes give 48 frames a second, still too many, and four
// give 36. At 120 Hz three give exactly 40, which is allowed. An unknown rate or a cap of 0 yields
// 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, RefreshesPerFrame,
    ::testing::Values(RefreshCase{"Display60Hz", 60, 40.0, 2}, RefreshCase{"Display59HzForNtsc", 59, 40.0, 2},
                      RefreshCase{"Display75Hz", 75, 40.0, 2}, RefreshCase{"Display120Hz", 120, 40.0, 3},
                      RefreshCase{"Display144Hz", 144, 40.0, 4}, RefreshCase{"Display40Hz", 40, 40.0, 1},
                      RefreshCase{"Display30HzSlowerThanTheCap", 30, 40.0, 1},
                      RefreshCase{"RateUnknown", 0, 40.0, 1}, RefreshCase{"NoCap", 60, 0.0, 1}),
    CaseName{});

} // namespace
} // namespace roomfall

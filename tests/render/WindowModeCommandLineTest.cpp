/*
 * Hands argument lists to RunCommandLine with small lambdas standing in for the play and
 * screenshot modes, so the choice of mode shows without a window being opened. The table checks
 * the exit code together with the mode that ran, and a later test checks the options a mode
 * receives. The last test passes no modes at all and expects a refusal.
 */
#include "app/CommandLine.h"
#include "app/HeadlessOptions.h"
#include "platform/scene/CaseName.h"

#include <gtest/gtest.h>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace roomfall {
namespace {

// Nothing is the value before the call, and it remains when the arguments are refused before a
// mode starts.
enum class Ran { Nothing, Play, Screenshot };

struct ModeCase {
    std::string Name;
    std::vector<std::string> Args;
    int ExitCode;
    Ran Mode;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ModeCase.
void PrintTo(const ModeCase& c, std::ostream* out) {
    *out << c.Name;
}

class WindowModeCommandLine : public ::testing::TestWithParam<ModeCase> {};

TEST_P(WindowModeCommandLine, RunsTheModeTheFlagsAskFor) {
    const ModeCase& c = GetParam();
    Ran ran = Ran::Nothing;
    // The returned lambda copies which, since that parameter is gone once mode returns, but refers
    // to ran so that the test can read the result afterwards.
    auto mode = [&](Ran which) {
        return [&ran, which](const HeadlessOptions&, std::ostream&, std::ostream&) {
            ran = which;
            return 0;
        };
    };
    std::ostringstream out;
    std::ostringstream err;
    // The modes are matched by position, play first and screenshot second; swapping them would
    // swap the expected results.
    EXPECT_EQ(RunCommandLine(c.Args, out, err, {mode(Ran::Play), mode(Ran::Screenshot)}), c.ExitCode)
        << err.str();
    EXPECT_EQ(ran, c.Mode);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WindowModeCommandLine,
    ::testing::Values(
        ModeCase{"NoArgumentsOpenTheWindow", {}, 0, Ran::Play},
        ModeCase{"WindowFlags", {"--seed", "7", "--gles", "--store", "p.db"}, 0, Ran::Play},
        ModeCase{"Screenshot", {"--screenshot", "a.png", "--seconds", "2"}, 0, Ran::Screenshot},
        ModeCase{"SecondsNeedAScreenshotOrHeadless", {"--seconds", "2"}, 2, Ran::Nothing},
        ModeCase{"ReportIsOnlyForHeadless", {"--screenshot", "a.png", "--report", "-"}, 2, Ran::Nothing},
        ModeCase{"HeadlessTakesNoScreenshot", {"--headless", "--screenshot", "a.png"}, 2, Ran::Nothing},
        ModeCase{"HeadlessTakesNoGles", {"--headless", "--gles"}, 2, Ran::Nothing},
        ModeCase{"ScreenshotNeedsAPath", {"--screenshot"}, 2, Ran::Nothing},
        ModeCase{"ScreenshotOfASize", {"--screenshot", "a.png", "--size", "1080x2400"}, 0, Ran::Screenshot},
        ModeCase{"WindowOfASize", {"--size", "640x360"}, 0, Ran::Play},
        ModeCase{"ABadSizeOpensNothing", {"--screenshot", "a.png", "--size", "0x0"}, 2, Ran::Nothing}),
    CaseName{});

TEST(WindowModeCommandLine, PassesTheParsedOptionsOn) {
    std::optional<HeadlessOptions> seen;
    auto record = [&](const HeadlessOptions& options, std::ostream&, std::ostream&) {
        // Copies the options, so they can be checked after the call; seen stays empty if the mode
        // is not called.
        seen = options;
        return 0;
    };
    std::ostringstream out;
    std::ostringstream err;
    // The play slot is left empty because these flags select the screenshot mode.
    RunCommandLine(
        {"--screenshot", "shot.png", "--seconds", "1.5", "--seed", "9", "--gles", "--size", "1080x2400"}, out,
        err, {{}, record});
    ASSERT_TRUE(seen);
    EXPECT_EQ(seen->WindowSize, glm::ivec2(1080, 2400));
    EXPECT_EQ(seen->ScreenshotPath, std::filesystem::path("shot.png"));
    EXPECT_DOUBLE_EQ(seen->Seconds, 1.5);
    EXPECT_EQ(seen->Seed, 9u);
    EXPECT_TRUE(seen->Gles);
}

TEST(WindowModeCommandLine, ABuildWithoutTheRendererSaysSo) {
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(RunCommandLine({}, out, err), 2);
    EXPECT_NE(err.str().find("no window"), std::string::npos);
    // Only the exit code is checked here, as err still holds the text of the first call.
    EXPECT_EQ(RunCommandLine({"--screenshot", "a.png"}, out, err), 2);
}

} // namespace
} // namespace roomfall

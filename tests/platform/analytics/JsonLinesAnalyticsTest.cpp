/*
 * Checks the analytics log that appends one JSON object per line to a file, and the function that
 * places that file beside the progress store. The tests work in a temporary folder and compare the
 * file's exact bytes, so key order, number format and line ends are all part of what is fixed
 * here.
 */
#include "platform/analytics/JsonLinesAnalytics.h"

#include "platform/store/TemporaryFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stdexcept>

namespace roomfall {
namespace {

using ::testing::HasSubstr;

class JsonLinesAnalyticsTest : public ::testing::Test {
protected:
    TemporaryFolder _folder;
    // The data folder isn't created here, so the first write has to make it. _folder must stay
    // declared above, as members are initialised in that order.
    std::filesystem::path _path = _folder.Path() / "data" / "analytics.jsonl";
};

TEST_F(JsonLinesAnalyticsTest, AppendsOneObjectPerLineCreatingTheFolder) {
    JsonLinesAnalytics analytics(_path);
    analytics.GameStarted("Level_1");
    analytics.GameFinished("Level_2", true, 1.0f);
    analytics.GameFinished("Level_2", false, 0.1f);

    // Read while analytics is still alive, so a report must reach the file without waiting for the
    // destructor. The score 0.1f has to appear as 0.1, not as its widened double value
    // 0.10000000149011612.
    EXPECT_EQ(ReadBytes(_path),
              "{\"event\":\"game_started\",\"label\":\"Level_1\"}\n"
              "{\"event\":\"game_finished\",\"label\":\"Level_2\",\"completed\":true,\"score\":1.0}\n"
              "{\"event\":\"game_finished\",\"label\":\"Level_2\",\"completed\":false,\"score\":0.1}\n");
}

TEST_F(JsonLinesAnalyticsTest, KeepsWhatTheFileAlreadyHolds) {
    std::filesystem::create_directories(_path.parent_path());
    WriteBytes(_path, "{\"event\":\"game_started\",\"label\":\"Level_1\"}\n");
    // The quotes inside the label must come out escaped, or the line would not be valid JSON.
    JsonLinesAnalytics(_path).GameStarted("Level_\"2\"");
    EXPECT_EQ(ReadBytes(_path), "{\"event\":\"game_started\",\"label\":\"Level_1\"}\n"
                                "{\"event\":\"game_started\",\"label\":\"Level_\\\"2\\\"\"}\n");
}

TEST_F(JsonLinesAnalyticsTest, UnwritableFileThrowsNamingIt) {
    // A folder stands at the file's own path, so opening it for writing fails whatever the user's
    // permissions. The constructor is outside the try block and must not throw; only the report
    // does.
    std::filesystem::create_directories(_path);
    JsonLinesAnalytics analytics(_path);
    try {
        analytics.GameStarted("Level_1");
        ADD_FAILURE() << "wrote into a folder";
    } catch (const std::runtime_error& error) {
        EXPECT_THAT(error.what(), HasSubstr(_path.string()));
    }
}

TEST(AnalyticsPathTest, LiesInTheStoresFolder) {
    EXPECT_EQ(AnalyticsPathBeside("/home/ann/.local/share/roomfall/progress.db"),
              "/home/ann/.local/share/roomfall/analytics.jsonl");
    // A bare file name has no parent folder, and the result must stay a bare name too.
    EXPECT_EQ(AnalyticsPathBeside("progress.db"), "analytics.jsonl");
}

} // namespace
} // namespace roomfall

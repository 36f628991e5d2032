#include "app/CommandOutcome.h"
#include "platform/store/FaultInjectingVfs.h"
#include "platform/store/SqliteSettingsStore.h"
#include "platform/store/TemporaryFolder.h"

#include <algorithm>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace roomfall {
namespace {

using ::testing::HasSubstr;

// A disk that refuses a write of the level's start (saving the first level): the run reports it in one
// line and plays on to the end of its time, its report showing the values kept in memory.
TEST(StoreWriteFailureRunTest, RunPlaysOnWhenTheStoreCannotBeWritten) {
    TemporaryFolder folder;
    const std::filesystem::path path = folder.Path() / "progress.db";
    // An empty store: the level's start writes the first level to it.
    SqliteSettingsStore::OpenFile(path).reset();

    FaultInjectingVfs vfs;
    SqliteSettingsStore::OpenFile(path).reset();
    const int pointsOfOpening = vfs.Points();
    // The same opening again, then the writes the game makes.
    vfs.Arm(FaultInjectingVfs::Fault::IoError, 2 * pointsOfOpening);
    const CommandOutcome outcome =
        RunInProcess({"--headless", "--store", path.string(), "--seconds", "2", "--report", "-"});

    ASSERT_EQ(outcome.Code, 0) << outcome.Err;
    EXPECT_EQ(std::count(outcome.Err.begin(), outcome.Err.end(), '\n'), 1) << outcome.Err;
    EXPECT_THAT(outcome.Err, HasSubstr(path.string()));
    EXPECT_THAT(outcome.Err, HasSubstr("I/O error"));
    EXPECT_THAT(outcome.Err, HasSubstr("values in memory"));
    const nlohmann::json report = nlohmann::json::parse(outcome.Out);
    EXPECT_EQ(report["store"]["TotalLevel"], 1);
}

} // namespace
} // namespace roomfall

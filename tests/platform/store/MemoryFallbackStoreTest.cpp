/*
 * Runs a MemoryFallbackStore over a SqliteSettingsStore and checks what happens to writes before
 * and after the file fails. The first test forces an I/O error through the default VFS, then looks
 * at the values still readable, the lines reported and the file reopened without the fault. The
 * second runs over an in-memory database with no fault, where a report of any kind fails the test.
 */
#include "platform/store/MemoryFallbackStore.h"

#include "platform/store/FaultInjectingVfs.h"
#include "platform/store/SqliteSettingsStore.h"
#include "platform/store/TemporaryFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace roomfall {
namespace {

using ::testing::HasSubstr;

struct IoErrorCase {
    const char* Name;
    bool FailsAFlush; // the I/O error strikes the Flush after the write, not the write
};

TEST(MemoryFallbackStoreTest, IoErrorIsReportedOnceAndTheGameGoesOnWithTheValuesInMemory) {
    const IoErrorCase cases[] = {{"write", false}, {"flush", true}};
    for (const IoErrorCase& testCase : cases) {
        SCOPED_TRACE(testCase.Name);
        TemporaryFolder folder;
        const std::filesystem::path path = folder.Path() / "progress.db";
        std::vector<std::string> reported;
        {
            // Has to exist before OpenFile, as it is the default VFS only while it lives. Being
            // declared first it is also destroyed last, after the store and the file that use it.
            FaultInjectingVfs vfs;
            const auto file = SqliteSettingsStore::OpenFile(path);
            MemoryFallbackStore store(*file, [&](const std::string& line) { reported.push_back(line); });
            store.SetInt("TotalLevel", 3);
            store.SetFloat("player_cash", 20.0f);
            store.Flush();

            if (!testCase.FailsAFlush) {
                // Points are counted from 0, so the current count is the number of the next one:
                // after 5 points, arming 5 strikes the next write or sync.
                vfs.Arm(FaultInjectingVfs::Fault::IoError, vfs.Points());
            }
            store.SetFloat("player_cash", 30.0f);
            if (testCase.FailsAFlush) {
                vfs.Arm(FaultInjectingVfs::Fault::IoError, vfs.Points());
            }
            store.Flush();
            // Comes after the failure and must not add a second report.
            store.SetInt("TotalLevel", 4);
            store.Flush();

            EXPECT_TRUE(store.InMemoryOnly());
            EXPECT_EQ(store.GetFloat("player_cash"), 30.0f);
            EXPECT_EQ(store.GetInt("TotalLevel"), 4);
            EXPECT_EQ(store.Entries().size(), 2u);
        }
        ASSERT_EQ(reported.size(), 1u);
        EXPECT_THAT(reported[0], HasSubstr(path.string()));
        EXPECT_THAT(reported[0], HasSubstr("I/O error"));
        EXPECT_THAT(reported[0], HasSubstr("values in memory"));
        EXPECT_EQ(reported[0].find('\n'), std::string::npos);
        // What was durable before the fault is still in the file.
        EXPECT_EQ(SqliteSettingsStore::OpenFile(path)->GetInt("TotalLevel"), 3);
    }
}

TEST(MemoryFallbackStoreTest, WritesReachTheFileWhileItCanBeWritten) {
    const auto file = SqliteSettingsStore::InMemory();
    MemoryFallbackStore store(*file, [](const std::string& line) { FAIL() << line; });
    store.SetInt("TotalLevel", 2);
    store.SetFloat("player_cash", 7.5f);
    store.Flush();
    EXPECT_FALSE(store.InMemoryOnly());
    EXPECT_EQ(file->GetInt("TotalLevel"), 2);
    EXPECT_EQ(file->GetFloat("player_cash"), 7.5f);
    store.Reset();
    EXPECT_TRUE(file->Entries().empty());
}

} // namespace
} // namespace roomfall

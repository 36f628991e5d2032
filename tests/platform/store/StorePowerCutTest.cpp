#include "platform/store/FaultInjectingVfs.h"
#include "platform/store/SqliteSettingsStore.h"
#include "platform/store/StoreError.h"
#include "platform/store/TemporaryFolder.h"

#include <gtest/gtest.h>
#include <map>
#include <sqlite3.h>
#include <string>
#include <vector>

namespace roomfall {
namespace {

using Fault = FaultInjectingVfs::Fault;
// The store's keys and values, every value read as a float.
using Values = std::map<std::string, float>;

// One step of a player's saves: a value written on the frame path, or a Flush at a moment that matters.
struct SaveStep {
    const char* Key; // null for a Flush
    float Value;
    bool IsInt;
};

// Credits earned in a level, its end, a purchase in the menu, the next level and its end, and credits
// after it that no Flush covers.
const std::vector<SaveStep> Saves = {
    {"TotalLevel", 1, true},    {"LevelUI", 0, true},       {"player_cash", 10, false},
    {"player_cash", 25, false}, {"player_bio", 2, false},   {"TotalLevel", 2, true},
    {nullptr, 0, false},        {"player_cash", 5, false},  {"WeaponInventory_2", 1, true},
    {nullptr, 0, false},        {"player_cash", 40, false}, {"damage", 5, false},
    {"TotalLevel", 3, true},    {nullptr, 0, false},        {"player_cash", 41.5f, false},
};

Values ValuesOf(const SettingsStore& store) {
    Values values;
    for (const StoreEntry& entry : store.Entries()) {
        values[entry.Key] = entry.FloatValue;
    }
    return values;
}

// The states a store may come back in after a cut: the one of the last Flush before the cut and every
// one after it up to the step the cut struck.
struct SavesRun {
    std::vector<Values> States{Values{}};
    std::size_t LastDurable = 0;
};

// Opens a store in `path` and makes the saves until the power goes.
SavesRun MakeSaves(const std::filesystem::path& path, const FaultInjectingVfs& vfs) {
    SavesRun run;
    try {
        const auto store = SqliteSettingsStore::OpenFile(path);
        for (const SaveStep& step : Saves) {
            Values next = run.States.back();
            if (step.Key == nullptr) {
                store->Flush();
            } else if (step.IsInt) {
                next[step.Key] = step.Value;
                run.States.push_back(next);
                store->SetInt(step.Key, static_cast<int>(step.Value));
            } else {
                next[step.Key] = step.Value;
                run.States.push_back(next);
                store->SetFloat(step.Key, step.Value);
            }
            if (vfs.PowerLost()) {
                break;
            }
            if (step.Key == nullptr) {
                run.LastDurable = run.States.size() - 1;
            }
        }
    } catch (const StoreError&) {
        EXPECT_TRUE(vfs.PowerLost());
    }
    return run;
}

std::string IntegrityCheck(const std::filesystem::path& path) {
    sqlite3* database = nullptr;
    std::string verdict = "cannot open";
    if (sqlite3_open_v2(path.string().c_str(), &database, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(database, "PRAGMA integrity_check", -1, &statement, nullptr) == SQLITE_OK &&
            sqlite3_step(statement) == SQLITE_ROW) {
            verdict = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        }
        sqlite3_finalize(statement);
    }
    sqlite3_close(database);
    return verdict;
}

int PointsOfTheSaves() {
    TemporaryFolder folder;
    const FaultInjectingVfs vfs;
    const SavesRun run = MakeSaves(folder.Path() / "progress.db", vfs);
    EXPECT_EQ(run.LastDurable, run.States.size() - 2) << "the saves run to the end without a fault";
    return vfs.Points();
}

TEST(StorePowerCutTest, EveryCutKeepsTheDurableValuesAndInventsNone) {
    const int points = PointsOfTheSaves();
    ASSERT_GT(points, 10);
    for (const Fault fault : {Fault::DropUnsyncedWrites, Fault::TearWrite}) {
        for (int point = 0; point < points; ++point) {
            SCOPED_TRACE("power cut at point " + std::to_string(point) +
                         (fault == Fault::TearWrite ? " tearing the write" : " dropping unsynced writes"));
            TemporaryFolder folder;
            const std::filesystem::path path = folder.Path() / "progress.db";
            SavesRun run;
            {
                FaultInjectingVfs vfs;
                vfs.Arm(fault, point);
                run = MakeSaves(path, vfs);
                ASSERT_TRUE(vfs.PowerLost());
            }
            const auto store = SqliteSettingsStore::OpenFile(path);
            EXPECT_EQ(IntegrityCheck(path), "ok");
            const Values found = ValuesOf(*store);
            bool allowed = false;
            for (std::size_t state = run.LastDurable; state < run.States.size(); ++state) {
                allowed = allowed || run.States[state] == found;
            }
            EXPECT_TRUE(allowed) << "the store came back in a state the saves never made durable or never "
                                    "made at all (last durable step "
                                 << run.LastDurable << " of " << run.States.size() - 1 << ")";
        }
    }
}

} // namespace
} // namespace roomfall

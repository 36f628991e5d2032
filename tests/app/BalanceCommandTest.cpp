/*
 * Exercises the balance command from its flags to the folder it leaves behind. Bad flags run in
 * process, since they must fail before any run starts; whole sweeps go through RunProgram in a
 * temporary folder, and the tests then read the files left there. Sweeps limited to five simulated
 * seconds give quick soft-locks, which exit with code 1, while the sweep without that limit plays
 * to a win or a loss and exits with 0. The CSV helpers turn the result tables into records by
 * column name, so the tests do not depend on column order.
 */
#include "app/BalanceOptions.h"
#include "app/CommandOutcome.h"
#include "platform/store/SqliteSettingsStore.h"
#include "platform/store/TemporaryFolder.h"

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

namespace roomfall {
namespace {

using ::testing::HasSubstr;

// One faulty command line. Among the flags, the words OUT, FILE and FOLDER stand for paths that
// exist only once the test has made its temporary folder.
struct BalanceFlagCase {
    std::string Name;
    std::vector<std::string> Flags;
    std::string ExpectedInMessage;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of the
// struct. Without it a failing case would be printed as raw bytes.
void PrintTo(const BalanceFlagCase& c, std::ostream* out) {
    *out << c.Name;
}

class BalanceBadFlagTest : public ::testing::TestWithParam<BalanceFlagCase> {};

TEST_P(BalanceBadFlagTest, IsAUsageErrorNamingTheFaultBeforeAnyRun) {
    const TemporaryFolder folder;
    const std::filesystem::path out = folder.Path() / "out";
    // Serves two cases: it is the file given as an output folder, and it is also the foreign entry
    // that makes the temporary folder itself unfit for output.
    WriteBytes(folder.Path() / "file", "not a folder");
    std::vector<std::string> args{"balance"};
    for (const std::string& flag : GetParam().Flags) {
        // Only an argument equal to the whole word is replaced; everything else, faulty values
        // included, passes through unchanged.
        args.push_back(flag == "OUT"      ? out.string()
                       : flag == "FILE"   ? (folder.Path() / "file").string()
                       : flag == "FOLDER" ? folder.Path().string()
                                          : flag);
    }

    const CommandOutcome outcome = RunInProcess(args);

    EXPECT_EQ(outcome.Code, 2);
    EXPECT_THAT(outcome.Err, HasSubstr(GetParam().ExpectedInMessage));
    EXPECT_THAT(outcome.Err, HasSubstr("usage: roomfall balance"));
    EXPECT_FALSE(std::filesystem::exists(out)) << "nothing is written before the flags are known good";
}

// The last argument names each test after its case, so case names must be unique and hold only
// letters and digits. The expected text is the part of the message that identifies the fault: for
// 1-x that is only the bad half, 'x', while 5-2 is quoted whole because both halves are numbers.
// The value 1e308 still fits a double, so that case tests the upper bound rather than the number
// parsing.
INSTANTIATE_TEST_SUITE_P(
    Flags, BalanceBadFlagTest,
    ::testing::Values(
        BalanceFlagCase{
            "LevelZero", {"--levels", "0", "--runs", "2", "--out", "OUT"}, "--levels needs a level"},
        BalanceFlagCase{"LevelsBackwards", {"--levels", "5-2", "--runs", "2", "--out", "OUT"}, "'5-2'"},
        BalanceFlagCase{"LevelsNotANumber", {"--levels", "1-x", "--runs", "2", "--out", "OUT"}, "'x'"},
        BalanceFlagCase{"RunsZero", {"--levels", "1", "--runs", "0", "--out", "OUT"}, "--runs needs"},
        BalanceFlagCase{
            "RunsNotANumber", {"--levels", "1", "--runs", "ten", "--out", "OUT"}, "'ten' for --runs"},
        BalanceFlagCase{
            "JobsZero", {"--levels", "1", "--runs", "2", "--jobs", "0", "--out", "OUT"}, "--jobs needs"},
        BalanceFlagCase{"SecondsZero",
                        {"--levels", "1", "--runs", "2", "--seconds", "0", "--out", "OUT"},
                        "--seconds needs"},
        BalanceFlagCase{"SecondsBeyondTheBound",
                        {"--levels", "1", "--runs", "2", "--seconds", "1e308", "--out", "OUT"},
                        "--seconds needs a number of seconds above 0 and at most 1000000, not '1e308'"},
        BalanceFlagCase{"OutHoldsFilesNoSweepWrites",
                        {"--levels", "1", "--runs", "2", "--out", "FOLDER"},
                        "holds file, which no sweep writes"},
        BalanceFlagCase{"UnknownPolicy",
                        {"--levels", "1", "--runs", "2", "--policy", "hoard", "--out", "OUT"},
                        "--policy: no policy named 'hoard'"},
        BalanceFlagCase{"UnknownUpgradeCard",
                        {"--levels", "1", "--runs", "2", "--upgrade-policy", "NoSuchCard", "--out", "OUT"},
                        "no upgrade card named 'NoSuchCard'"},
        BalanceFlagCase{"UnknownGun",
                        {"--levels", "1", "--runs", "2", "--gun", "99", "--out", "OUT"},
                        "no gun with ID 99"},
        BalanceFlagCase{"OutIsAFile", {"--levels", "1", "--runs", "2", "--out", "FILE"}, "is not a folder"},
        BalanceFlagCase{"NoRuns", {"--levels", "1", "--out", "OUT"}, "--runs N is required"},
        BalanceFlagCase{"NoLevels", {"--runs", "2", "--out", "OUT"}, "--levels A-B is required"},
        BalanceFlagCase{
            "UnknownFlag", {"--levels", "1", "--runs", "2", "--fast", "--out", "OUT"}, "'--fast'"},
        BalanceFlagCase{"MissingValue", {"--levels", "1", "--out", "OUT", "--runs"}, "--runs needs a value"}),
    [](const ::testing::TestParamInfo<BalanceFlagCase>& info) { return info.param.Name; });

// A CSV file as rows of fields; the sweep's fields hold no quotes, commas or line breaks.
std::vector<std::vector<std::string>> ReadCsv(const std::filesystem::path& path) {
    // An empty file gives no rows, and a blank line gives a row with no fields.
    std::vector<std::vector<std::string>> rows;
    std::istringstream text(ReadBytes(path));
    std::string line;
    while (std::getline(text, line)) {
        std::vector<std::string> fields;
        std::istringstream cells(line);
        std::string cell;
        while (std::getline(cells, cell, ',')) {
            fields.push_back(cell);
        }
        // getline reports no field after a final comma: "1,win," yields only "1" and "win", so the
        // empty third field is added here. The emptiness test comes first because back() on an
        // empty string is undefined.
        if (!line.empty() && line.back() == ',') {
            fields.emplace_back();
        }
        rows.push_back(std::move(fields));
    }
    return rows;
}

// The rows after the header, each by column name.
std::vector<std::map<std::string, std::string>> CsvRecords(const std::filesystem::path& path) {
    const std::vector<std::vector<std::string>> rows = ReadCsv(path);
    std::vector<std::map<std::string, std::string>> records;
    // Starting at 1 skips the header and also covers an empty file, where the loop never runs and
    // rows[0] is never read.
    for (std::size_t row = 1; row < rows.size(); ++row) {
        EXPECT_EQ(rows[row].size(), rows[0].size()) << path << " row " << row;
        std::map<std::string, std::string> record;
        // The size check above records a failure but does not stop, so the loop is bounded by both
        // rows. A short row then gives a record lacking its last columns instead of a read past
        // the end.
        for (std::size_t column = 0; column < rows[0].size() && column < rows[row].size(); ++column) {
            record[rows[0][column]] = rows[row][column];
        }
        records.push_back(std::move(record));
    }
    return records;
}

TEST(BalanceOptionsTest, RunsAtOnceAreCappedAtTheRunsOfALevelAndAFewPerCore) {
    struct JobsCase {
        std::vector<std::string> Flags;
        int Cores;
        int ExpectedJobs;
    };
    // The core count is passed in, so the results do not depend on the machine. Asking for 10000
    // jobs gives 3 when a level has 3 runs, and 8 on 2 cores with 1000 runs, which is four per
    // core. A request for 5 is under both caps and stands. Without the flag, 8 cores give 8 jobs,
    // or 3 when there are only 3 runs.
    for (const JobsCase& c : {JobsCase{{"--runs", "3", "--jobs", "10000"}, 8, 3},
                              JobsCase{{"--runs", "1000", "--jobs", "10000"}, 2, 8},
                              JobsCase{{"--runs", "1000", "--jobs", "5"}, 2, 5},
                              JobsCase{{"--runs", "3"}, 8, 3}, JobsCase{{"--runs", "1000"}, 8, 8}}) {
        std::vector<std::string> args{"--levels", "1"};
        args.insert(args.end(), c.Flags.begin(), c.Flags.end());
        SCOPED_TRACE(::testing::PrintToString(args) + " on " + std::to_string(c.Cores) + " cores");
        EXPECT_EQ(ParseBalanceOptions(args, ROOMFALL_CONTENT_DIR, c.Cores).Jobs, c.ExpectedJobs);
    }
}

// Every file and folder under `folder` by its path from there, with a file's bytes.
std::map<std::string, std::string> Tree(const std::filesystem::path& folder) {
    // Paths are relative, so two snapshots compare equal exactly when the same entries hold the
    // same bytes. The iterator also yields names that begin with a dot, so a leftover hidden
    // folder shows up as an extra key. Times and permissions are not compared.
    std::map<std::string, std::string> tree;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        tree[std::filesystem::relative(entry.path(), folder).string()] =
            entry.is_regular_file() ? ReadBytes(entry.path()) : "(folder)";
    }
    return tree;
}

// A SIGINT or SIGTERM that comes while the second sweep's runs play stops them; the first sweep's
// folder is left exactly as it was, and nothing stray is left beside it. A complete sweep replaces
// it whole.
TEST(BalanceCommandTest, OnlyACompleteSweepReplacesTheFolderOfTheLastOne) {
    const TemporaryFolder folder;
    const auto sweep = [](const char* runs) {
        return std::vector<std::string>{"balance",   "--levels", "1",     "--runs", runs,
                                        "--seconds", "5",        "--out", "out"};
    };
    // Asserted rather than expected, because the rest of the test compares against what this sweep
    // leaves. Code 1 is the normal result here.
    ASSERT_EQ(RunProgram(sweep("2"), folder.Path()).Code, 1) << "every run soft-locks";
    const std::map<std::string, std::string> first = Tree(folder.Path());
    ASSERT_TRUE(first.contains("out/softlocks/level-1-seed-2/replay.txt"));

    // The interrupted sweep asks for 3 runs instead of 2, so if it finished and replaced the
    // folder after all, the comparison of the trees would show it.
    for (const int signal : {SIGINT, SIGTERM}) {
        SCOPED_TRACE(signal);
        sigset_t held;
        sigemptyset(&held);
        sigaddset(&held, signal);
        sigset_t saved;
        // A child process inherits the signal mask through fork and exec, so blocking the signal
        // here first means a program started from this thread begins with it blocked. The old mask
        // is restored right after the call, so neither the next pass nor a later test runs with
        // the signal held.
        pthread_sigmask(SIG_BLOCK, &held, &saved);
        const CommandOutcome stopped = RunProgram(sweep("3"), folder.Path(), {.HeldSignal = signal});
        pthread_sigmask(SIG_SETMASK, &saved, nullptr);

        // By the shell's convention for a process ended by a signal: 130 for SIGINT and 143 for
        // SIGTERM.
        EXPECT_EQ(stopped.Code, 128 + signal) << stopped.Err;
        EXPECT_THAT(stopped.Err,
                    HasSubstr(std::string("stopped by ") + (signal == SIGINT ? "SIGINT" : "SIGTERM")));
        EXPECT_THAT(stopped.Err, HasSubstr("out is kept as the last complete sweep left it"));
        // The snapshot was taken of the parent folder, not of out alone, so this catches a changed
        // result and a stray neighbour alike.
        EXPECT_EQ(Tree(folder.Path()), first);
    }

    // What a sweep killed by SIGKILL leaves: the folder of a process that is gone.
    const pid_t gone = fork();
    ASSERT_GE(gone, 0);
    // _exit ends the child without running the exit handlers or flushing the output buffers it
    // copied from the test process.
    if (gone == 0) {
        _exit(0);
    }
    // Until it is waited for, an ended child still holds its process ID and would look alive to a
    // check by ID. Reaping it makes the ID that of a process that is gone.
    waitpid(gone, nullptr, 0);
    // The process ID in the name ties the folder to its sweep. The inner runs folder makes it
    // non-empty, so clearing it away takes a recursive removal.
    std::filesystem::create_directories(folder.Path() / (".out.sweep-" + std::to_string(gone) + "-abc123") /
                                        "runs");

    // A single run uses seed 1 only. The seed 2 folder of the first sweep would therefore survive
    // if the new results were merged into the old folder instead of replacing it.
    ASSERT_EQ(RunProgram(sweep("1"), folder.Path()).Code, 1);
    EXPECT_EQ(CsvRecords(folder.Path() / "out" / "runs.csv").size(), 1u);
    EXPECT_TRUE(std::filesystem::exists(folder.Path() / "out/softlocks/level-1-seed-1"));
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "out/softlocks/level-1-seed-2"))
        << "nothing of the earlier sweep is left";
    // Counts direct entries only, the default-constructed iterator being the end. It has to come
    // before the plain folder is made below, which would raise the count to 2.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 1)
        << "only out is left, not even what a killed sweep left";
    // An ordinary folder made by the same process gets its permissions from the same umask, so the
    // comparison holds whatever the umask is, where a fixed mode would not.
    std::filesystem::create_directory(folder.Path() / "plain");
    EXPECT_EQ(std::filesystem::status(folder.Path() / "out").permissions(),
              std::filesystem::status(folder.Path() / "plain").permissions())
        << "the out folder is made as any folder is, not private as a temporary one";
}

// Runs of a few simulated seconds end in neither a win nor a loss: every one is a soft-lock.
TEST(BalanceCommandTest, KeepsEverySoftLockWithAReplayThatPlaysItAgain) {
    const TemporaryFolder folder;
    const CommandOutcome outcome = RunProgram(
        {"balance", "--levels", "1", "--runs", "2", "--seconds", "5", "--out", "out"}, folder.Path());

    EXPECT_EQ(outcome.Code, 1) << outcome.Err;
    const std::filesystem::path out = folder.Path() / "out";
    // Seeds count up from 1 within a level, so two runs keep two folders, one for each seed.
    for (const std::string seed : {"1", "2"}) {
        const std::filesystem::path kept = out / "softlocks" / ("level-1-seed-" + seed);
        for (const char* file : {"input.txt", "store-before.sqlite", "replay.txt", "report.json"}) {
            EXPECT_TRUE(std::filesystem::is_regular_file(kept / file)) << kept / file;
        }
    }
    const std::vector<std::map<std::string, std::string>> runs = CsvRecords(out / "runs.csv");
    ASSERT_EQ(runs.size(), 2u);
    for (const auto& run : runs) {
        EXPECT_EQ(run.at("result"), "softlock");
    }
    std::vector<std::filesystem::path> left;
    for (const auto& entry : std::filesystem::directory_iterator(out)) {
        left.push_back(entry.path().filename());
    }
    // Directory order is unspecified, hence the unordered match. It also fails on an extra entry,
    // which is how leftover temporary runs would be noticed.
    EXPECT_THAT(left, ::testing::UnorderedElementsAre("runs.csv", "summary.csv", "balance.png", "softlocks"))
        << "the temporary runs are cleared away";

    const std::filesystem::path kept = out / "softlocks" / "level-1-seed-2";
    // The kept replay file is itself a shell script. It must exit with 0 and leave
    // replay-report.json beside the original report, and its output is discarded to keep the test
    // log readable.
    ASSERT_EQ(std::system(("sh " + (kept / "replay.txt").string() + " >/dev/null 2>&1").c_str()), 0);
    const nlohmann::json original = nlohmann::json::parse(ReadBytes(kept / "report.json"));
    const nlohmann::json replayed = nlohmann::json::parse(ReadBytes(kept / "replay-report.json"));
    // Only the levels and the player are compared, not the whole reports, so other parts may
    // differ between a run and its replay.
    EXPECT_EQ(replayed["levels"], original["levels"]);
    EXPECT_EQ(replayed["player"], original["player"]);
    // A null result means neither a win nor a loss. Equality alone would not show that the level
    // ended as a soft-lock.
    EXPECT_TRUE(replayed["levels"][0]["result"].is_null()) << "the replay soft-locks too";
}

// Level 2 asks for a calibration run of level 1 first: what it banks is what level 2 starts with.
TEST(BalanceCommandTest, ASweepAboveLevelOneStartsFromWhatACalibratedWinnerBanks) {
    const TemporaryFolder folder;
    // No --seconds here, unlike the other sweeps: the runs need time to reach a win or a loss, and
    // the 0 asserted below requires that none soft-locks.
    const CommandOutcome outcome =
        RunProgram({"balance", "--levels", "2", "--runs", "1", "--out", "out"}, folder.Path());

    ASSERT_EQ(outcome.Code, 0) << outcome.Err;
    EXPECT_THAT(outcome.Out, HasSubstr("| Level | Runs | Wins |"));
    const std::filesystem::path out = folder.Path() / "out";
    // A PNG file starts with one non-text byte followed by these three letters, so the check skips
    // the first byte.
    EXPECT_EQ(ReadBytes(out / "balance.png").substr(1, 3), "PNG");
    EXPECT_FALSE(std::filesystem::exists(out / "softlocks"));

    const std::vector<std::vector<std::string>> runRows = ReadCsv(out / "runs.csv");
    ASSERT_FALSE(runRows.empty());
    // A superset match lets the table gain columns without breaking the test; the columns listed
    // here must stay.
    EXPECT_THAT(runRows[0],
                ::testing::IsSupersetOf({"level", "seed", "calibration", "result", "seconds", "damage_taken",
                                         "rooms_swarm", "damage_swarm", "upgrades", "cash_banked",
                                         "bio_banked", "menu_spent_cash", "menu_spent_bio", "gun", "cause"}));
    const std::vector<std::map<std::string, std::string>> runs = CsvRecords(out / "runs.csv");
    // One run was asked for, yet there are two rows: the calibration of level 1 comes first and
    // the run of level 2 second. The checks below rely on that order when they index the rows.
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].at("level"), "1");
    EXPECT_EQ(runs[0].at("calibration"), "1");
    EXPECT_EQ(runs[1].at("level"), "2");
    EXPECT_EQ(runs[1].at("calibration"), "0");
    for (const auto& run : runs) {
        EXPECT_THAT(run.at("result"), ::testing::AnyOf("win", "lose"));
        // Compares two truths, so it fails both for a win that names a cause and for a loss that
        // names none.
        EXPECT_EQ(run.at("cause").empty(), run.at("result") == "win");
        double roomDamage = 0.0;
        for (const auto& [column, value] : run) {
            // damage_taken has the same prefix as the per-room columns but is the level's total,
            // so adding it would count the damage twice.
            roomDamage += column.starts_with("damage_") && column != "damage_taken" ? std::stod(value) : 0.0;
        }
        // An upper bound, not an equality: the room columns may add up to less than the total. The
        // small margin absorbs the rounding of the printed decimals.
        EXPECT_LE(roomDamage, std::stod(run.at("damage_taken")) + 1e-3)
            << "the rooms share the level's damage";
    }

    const std::vector<std::map<std::string, std::string>> summary = CsvRecords(out / "summary.csv");
    ASSERT_EQ(summary.size(), 1u) << "calibration levels stay out of the summary";
    EXPECT_EQ(summary[0].at("level"), "2");
    EXPECT_EQ(summary[0].at("runs"), "1");
    // Links the two tables: the level 1 calibration's banked cash and bio must reappear as level
    // 2's starting amounts, within the rounding of the printed figures.
    EXPECT_NEAR(std::stod(summary[0].at("start_cash")), std::stod(runs[0].at("cash_banked")), 0.05);
    EXPECT_NEAR(std::stod(summary[0].at("start_bio")), std::stod(runs[0].at("bio_banked")), 0.05);
    // The run shopped from that cash: what the menu took is gone from the level's start.
    EXPECT_GE(std::stod(runs[1].at("menu_spent_cash")), 0.0);
    // The menu cannot spend more than the run started with, apart from the same rounding margin.
    EXPECT_LE(std::stod(runs[1].at("menu_spent_cash")), std::stod(summary[0].at("start_cash")) + 0.05);
}

} // namespace
} // namespace roomfall

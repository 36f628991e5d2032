/*
 * Turns the parsed flags into batches of child processes, one batch per level, and gathers their
 * reports into the files of a sweep. RunBalanceCommand maps failures to exit codes, Balance owns
 * the staging folder and its removal, Sweep runs the batches in order, and PlayBatch prepares,
 * starts and collects the runs of one. What winners of a batch bank is added to the cash and bio
 * that the next batch starts from, so batches cannot be reordered or run side by side. Results are
 * built in a hidden folder beside the out folder and take its place only once complete; a stop
 * signal travels up as a SweepStopped exception and drops them.
 */
#include "app/BalanceCommand.h"

#include "app/BalanceChart.h"
#include "app/BalanceOptions.h"
#include "app/BalanceProgress.h"
#include "app/BalanceRun.h"
#include "app/BalanceSummary.h"
#include "app/BalanceTables.h"
#include "app/ChildProcessPool.h"
#include "app/GameSession.h"
#include "app/StopSignalBlock.h"
#include "game/GameComponents.h"
#include "platform/content/ContentError.h"
#include "platform/content/ContentLibrary.h"
#include "platform/files/WholeFileWriter.h"
#include "platform/math/NumberText.h"
#include "platform/store/SqliteSettingsStore.h"
#include "platform/store/StoreError.h"
#include "vocabulary/RoomData.h"
#include "vocabulary/SavedProgress.h"
#include "vocabulary/WeaponData.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <nlohmann/json.hpp>
#include <ostream>
#include <random>
#include <sstream>
#include <stdexcept>
#include <thread>
#include <unistd.h>

namespace roomfall {

namespace {

constexpr const char* Usage =
    "usage: roomfall balance --levels A-B --runs N [--jobs J] [--gun ID] [--policy save|guns|bio|all]\n"
    "                        [--upgrade-policy NAME,...] [--seconds S] [--content DIR] [--out DIR]\n";

// Levels below the swept ones are played this many times at most, to know what their winners bank.
constexpr int CalibrationRuns = 20;

// The batch of runs of one level.
struct LevelBatch {
    int Level = 0;
    int Runs = 0;
    // Calibration runs count towards the progress, the list for runs.csv and the failure count,
    // but their level gets no summary and no place in the chart.
    bool Calibration = false;
};

// One run's files in the temporary folder.
struct RunFiles {
    // A run has this folder to itself, which is why the file names below can be the same for all
    // runs.
    std::filesystem::path Folder;
    std::filesystem::path Store() const { return Folder / "store.sqlite"; }
    // A copy taken before the start. The child works on Store() itself, so that file can no longer
    // serve as the starting point of a replay.
    std::filesystem::path PreparedStore() const { return Folder / "store-before.sqlite"; }
    std::filesystem::path Report() const { return Folder / "report.json"; }
    std::filesystem::path Input() const { return Folder / "input.txt"; }
    std::filesystem::path Output() const { return Folder / "stdout.txt"; }
    std::filesystem::path Errors() const { return Folder / "stderr.txt"; }
};

// Unique within a sweep, since a level occurs in one batch and a seed once per batch. Level 3 with
// seed 7 gives level-3-seed-7. The same name is used for the temporary folder and for a kept run.
std::string RunFolderName(const BalanceRun& run) {
    return "level-" + std::to_string(run.Level) + "-seed-" + std::to_string(run.Seed);
}

// The text in single quotes for a POSIX shell.
std::string ShellQuoted(const std::string& text) {
    std::string quoted = "'";
    for (char character : text) {
        // A quote cannot be escaped inside single quotes, so the text is closed, an escaped quote
        // added and the text reopened: it's becomes 'it'\''s'.
        quoted += character == '\'' ? std::string("'\\''") : std::string(1, character);
    }
    return quoted + "'";
}

// The distinct room titles in the order the content first lists them. The one list goes to the
// summaries, both CSV files and the Markdown, so that they share the same kinds in the same order.
std::vector<std::string> RoomKinds(const ContentLibrary& content) {
    std::vector<std::string> kinds;
    for (const RoomData* room : content.Records<RoomData>()) {
        if (std::ranges::find(kinds, room->Title) == kinds.end()) {
            kinds.push_back(room->Title);
        }
    }
    return kinds;
}

// Runs before any folder is made or child started. The invalid_argument thrown here ends in
// RunBalanceCommand as a usage error with code 2. Without --gun there is nothing to check.
void CheckGun(const ContentLibrary& content, std::optional<int> gun) {
    if (!gun) {
        return;
    }
    const std::vector<const WeaponData*> guns = content.Records<WeaponData>();
    if (std::ranges::none_of(guns, [&](const WeaponData* each) { return each->ID == *gun; })) {
        throw std::invalid_argument("--gun: no gun with ID " + std::to_string(*gun) + " in the content");
    }
}

// Lists the batches by rising level, as the carried cash and bio require. Levels 3-5 with 100 runs
// give levels 1 and 2 with 20 calibration runs each, then 3, 4 and 5 with 100 each; with 10 runs
// the calibration batches have 10 too.
std::vector<LevelBatch> PlanBatches(const BalanceOptions& options) {
    std::vector<LevelBatch> batches;
    for (int level = 1; level < options.FirstLevel; ++level) {
        batches.push_back({level, std::min(options.Runs, CalibrationRuns), true});
    }
    for (int level = options.FirstLevel; level <= options.LastLevel; ++level) {
        batches.push_back({level, options.Runs, false});
    }
    return batches;
}

// The store of a player about to play `level` with this cash and bio; level 1 is a fresh store.
void PrepareStore(const RunFiles& files, int level, double cash, double bio) {
    {
        // The inner block destroys the store before its file is copied below, so the copy is not
        // taken from a store that is still open.
        const std::unique_ptr<SqliteSettingsStore> store =
            SqliteSettingsStore::OpenFile(files.Store(), SavedEntryProblem);
        if (level > 1) {
            // The counters do not all get the same number: for level 4, TotalLevelKey is set to 4
            // and the other three to 3.
            store->SetInt(TotalLevelKey, level);
            store->SetInt(LevelUIKey, level - 1);
            store->SetInt(LevelKey, level - 1);
            store->SetInt(PlayerLevelKey, level - 1);
            store->SetFloat(PlayerCashKey, static_cast<float>(cash));
            store->SetFloat(PlayerBioKey, static_cast<float>(bio));
        }
    }
    // Without an overwrite option the copy throws if the target exists, so PrepareStore must be
    // called once per run folder.
    std::filesystem::copy_file(files.Store(), files.PreparedStore());
}

// The flags a replay shares with the run: the content and the starting gun.
std::vector<std::string> SharedFlags(const BalanceOptions& options) {
    // The path is made absolute because it also goes into the replay command, which may be run
    // from another working directory.
    std::vector<std::string> flags{"--content", std::filesystem::absolute(options.ContentFolder).string()};
    if (options.Gun) {
        flags.insert(flags.end(), {"--gun", std::to_string(*options.Gun)});
    }
    return flags;
}

// Only describes the child, its arguments and the files for its output; ChildProcessPool starts it
// later. The replay command in KeepRun passes the recorded input instead of --autoplay and the two
// policies.
ChildProcessPool::Child RunChild(const BalanceOptions& options, const RunFiles& files, std::uint64_t seed) {
    std::vector<std::string> args{"--headless", "--autoplay",
                                  "--seed",     std::to_string(seed),
                                  "--store",    files.Store().string(),
                                  "--seconds",  ExactText(options.Seconds),
                                  "--report",   files.Report().string(),
                                  "--record",   files.Input().string()};
    const std::vector<std::string> shared = SharedFlags(options);
    args.insert(args.end(), shared.begin(), shared.end());
    if (!options.Policy.empty()) {
        args.insert(args.end(), {"--shop-policy", options.Policy});
    }
    if (!options.UpgradePolicy.empty()) {
        std::string names;
        for (const std::string& name : options.UpgradePolicy) {
            // The names are joined again with commas and no spaces, as one argument.
            names += (names.empty() ? "" : ",") + name;
        }
        args.insert(args.end(), {"--upgrade-policy", names});
    }
    return {std::move(args), files.Output(), files.Errors()};
}

// Fills the run from its process's exit and report; a failed process or a report that cannot be read
// is a crash.
void Collect(BalanceRun& run, const RunFiles& files, const ChildProcessPool::Exit& exit) {
    if (!exit.Clean()) {
        // Only the result changes, so the level, seed and prepared amounts set by PlayBatch
        // remain.
        run.Result = RunResult::Crash;
        return;
    }
    std::ifstream file(files.Report());
    try {
        // A report that is missing or cut short makes the parser throw, so it lands in the handler
        // below like one with wrong fields.
        ReadRunReport(nlohmann::json::parse(file), run);
    } catch (const nlohmann::json::exception&) {
        // ReadRunReport may have filled part of the run before it threw. Starting from a new
        // BalanceRun and copying back only what PlayBatch had set drops those half-read values.
        BalanceRun crashed;
        crashed.Level = run.Level;
        crashed.Seed = run.Seed;
        crashed.Calibration = run.Calibration;
        crashed.PreparedCash = run.PreparedCash;
        crashed.PreparedBio = run.PreparedBio;
        run = std::move(crashed);
    }
}

// Keeps a soft-locked or crashed run's input, prepared store, report and errors in `kept`, with the
// command that replays it from `shown`, where `kept` will be once the sweep is complete.
void KeepRun(const BalanceOptions& options, const std::filesystem::path& program, const RunFiles& files,
             const BalanceRun& run, const ChildProcessPool::Exit& exit, const std::filesystem::path& kept,
             const std::filesystem::path& shown) {
    std::filesystem::create_directories(kept);
    for (const std::filesystem::path& file :
         {files.PreparedStore(), files.Input(), files.Report(), files.Errors(), files.Output()}) {
        // A child that failed early may have left no report or input, so absent files are skipped.
        if (std::filesystem::exists(file)) {
            std::filesystem::copy_file(file, kept / file.filename(),
                                       std::filesystem::copy_options::overwrite_existing);
        }
    }
    // The replay must name the final place. `kept` lies in the staging folder, whose path is gone
    // once the sweep is put in place.
    const std::filesystem::path folder = std::filesystem::absolute(shown);
    std::string command = ShellQuoted(program.string()) + " --headless --store " +
                          ShellQuoted((folder / "replay-store.sqlite").string()) + " --seed " +
                          std::to_string(run.Seed) + " --input " +
                          ShellQuoted((folder / "input.txt").string()) + " --seconds " +
                          ExactText(options.Seconds);
    // These are quoted like the paths, since the content folder may hold spaces or quotes.
    for (const std::string& flag : SharedFlags(options)) {
        command += " " + ShellQuoted(flag);
    }
    command += " --report " + ShellQuoted((folder / "replay-report.json").string());
    std::ostringstream replay;
    replay << "# Level " << run.Level << ", seed " << run.Seed << ": " << RunResultName(run.Result);
    // Shows the first cause that applies: a signal, then a nonzero exit code, then a failed start.
    // A soft-locked run whose process ended normally gets no note.
    if (exit.Signal != 0) {
        replay << " (signal " << exit.Signal << ")";
    } else if (exit.Code != 0) {
        replay << " (exit code " << exit.Code << ")";
    } else if (exit.SpawnFailed) {
        replay << " (the run could not be started)";
    }
    // The script copies the prepared store before it replays, so the kept original stays unchanged
    // and the replay can be repeated.
    replay << ".\n# Replays the run from a fresh copy of the store as it was before the run:\n"
           << "cp " << ShellQuoted((folder / "store-before.sqlite").string()) << ' '
           << ShellQuoted((folder / "replay-store.sqlite").string()) << '\n'
           << command << '\n';
    WriteWholeFile(kept / "replay.txt", replay.str());
}

// Runs that neither won, soft-locked nor crashed show only in the total: 20 runs with 15 wins, 1
// soft-lock and 1 crash leave 3 that ended otherwise.
std::string LevelNote(const std::vector<BalanceRun>& runs, const BankedAmounts& banked) {
    const auto count = [&](RunResult result) {
        return std::ranges::count(runs, result, &BalanceRun::Result);
    };
    return std::to_string(count(RunResult::Win)) + " of " + std::to_string(runs.size()) + " won, " +
           std::to_string(count(RunResult::SoftLock)) + " soft-locked, " +
           std::to_string(count(RunResult::Crash)) + " crashed; a winner banks " +
           NumberText(banked.Cash, 1) + " cash, " + NumberText(banked.Bio, 1) + " bio";
}

// Where the runs' files go and how they start.
struct SweepSetup {
    // Held by reference, so the options must outlive the setup; Sweep keeps both alive through all
    // batches.
    const BalanceOptions& Options;
    std::filesystem::path Program;
    // The sweep's new folder, which replaces --out once the sweep is complete.
    std::filesystem::path Staging;
    // Lying inside the staging folder, the runs' files go with it when a sweep is stopped or
    // fails.
    std::filesystem::path Temporary() const { return Staging / "runs"; }
};

// A SIGINT or SIGTERM stopped the sweep.
struct SweepStopped {
    // Not derived from std::exception, so general handlers for that type let it pass; Balance is
    // where it is caught.
    int Signal = 0;
};

// Plays the batch's runs from this cash and bio, keeping each soft-lock and crash; returns the runs.
std::vector<BalanceRun> PlayBatch(const SweepSetup& setup, const LevelBatch& batch, double cash, double bio,
                                  BalanceProgress& progress) {
    progress.StartLevel(batch.Level, batch.Calibration);
    // These three vectors are filled side by side, so one index names a run, its files and its
    // child. All are complete before the pool starts, and the callback below relies on that.
    std::vector<BalanceRun> runs;
    std::vector<RunFiles> files;
    std::vector<ChildProcessPool::Child> children;
    for (int index = 1; index <= batch.Runs; ++index) {
        BalanceRun run;
        run.Level = batch.Level;
        // Seeds run from 1 to the number of runs on each level, so a repeated sweep uses the same
        // ones.
        run.Seed = static_cast<std::uint64_t>(index);
        run.Calibration = batch.Calibration;
        // As the store holds them.
        run.PreparedCash = static_cast<float>(cash);
        run.PreparedBio = static_cast<float>(bio);
        // The folder name is made from the run's level and seed, so both must be set by now.
        RunFiles each{setup.Temporary() / RunFolderName(run)};
        std::filesystem::create_directories(each.Folder);
        PrepareStore(each, batch.Level, cash, bio);
        children.push_back(RunChild(setup.Options, each, run.Seed));
        // The run and its files are moved away last, after their seed and paths have been used for
        // the child.
        runs.push_back(std::move(run));
        files.push_back(std::move(each));
    }
    const int stop = ChildProcessPool(setup.Program, setup.Options.Jobs)
                         .RunAll(children, [&](std::size_t index, const ChildProcessPool::Exit& exit) {
                             BalanceRun& run = runs[index];
                             // Sets the result that the test below reads. The run is changed in
                             // place in `runs`, which is what PlayBatch returns.
                             Collect(run, files[index], exit);
                             if (run.Result == RunResult::SoftLock || run.Result == RunResult::Crash) {
                                 const char* kind =
                                     run.Result == RunResult::SoftLock ? "softlocks" : "crashes";
                                 KeepRun(setup.Options, setup.Program, files[index], run, exit,
                                         setup.Staging / kind / RunFolderName(run),
                                         setup.Options.OutFolder / kind / RunFolderName(run));
                             }
                             // Comes after KeepRun, which copies from this folder. Removing it as
                             // each run ends keeps the disk use of a long sweep down.
                             std::filesystem::remove_all(files[index].Folder);
                             progress.RunDone();
                         });
    // A stopped batch may lack some of its runs, so it is never returned; the exception leaves the
    // whole sweep.
    if (stop != 0) {
        throw SweepStopped{stop};
    }
    return runs;
}

// The start of the hidden folders beside `out` that sweeps into it fill.
std::string StagingPrefix(const std::filesystem::path& out) {
    // An out folder named results gives .results.sweep- as the prefix. MakeStagingFolder adds the
    // process ID and a random number, and RemoveAbandonedStaging reads the ID back.
    return "." + out.filename().string() + ".sweep-";
}

// Removes the folders that sweeps into `out` killed by SIGKILL left: their process ID is in the name
// and no such process is left.
void RemoveAbandonedStaging(const std::filesystem::path& beside, const std::filesystem::path& out) {
    const std::string prefix = StagingPrefix(out);
    std::error_code error;
    // With the error code, a folder that cannot be opened gives no entries instead of an
    // exception.
    for (const auto& entry : std::filesystem::directory_iterator(beside, error)) {
        const std::string name = entry.path().filename().string();
        if (!name.starts_with(prefix) || !entry.is_directory()) {
            continue;
        }
        // Reading stops at the dash after the ID, so .results.sweep-4242-99 gives 4242. A name
        // with no number there gives 0 and is left alone.
        const long pid = std::strtol(name.c_str() + prefix.size(), nullptr, 10);
        // Signal 0 sends nothing and only asks whether the process exists. The ID must be above 0,
        // since kill takes 0 and negative numbers for groups of processes. Only ESRCH means it is
        // gone; EPERM means it runs under another user, so its folder stays.
        if (pid > 0 && kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH) {
            std::filesystem::remove_all(entry.path(), error);
        }
    }
}

// A new hidden folder beside `out` for the sweep to fill, named with this process's ID.
std::filesystem::path MakeStagingFolder(const std::filesystem::path& out) {
    // A bare name such as results has no parent path, so the current folder stands in. Staging
    // beside the out folder keeps both on one file system in the usual case, which the rename at
    // the end needs.
    const std::filesystem::path beside = out.has_parent_path() ? out.parent_path() : ".";
    std::filesystem::create_directories(beside);
    RemoveAbandonedStaging(beside, out);
    // Made as any new folder is (not private as a temporary one), since it becomes the out folder.
    std::random_device random;
    std::filesystem::path staging;
    do {
        // create_directory returns false when the name is taken, and the loop then tries another
        // random number. Other failures throw.
        staging = beside / (StagingPrefix(out) + std::to_string(getpid()) + "-" + std::to_string(random()));
    } while (!std::filesystem::create_directory(staging));
    return staging;
}

// Puts the complete sweep in `staging` where `out` is, in one step, and removes the earlier sweep.
void ReplaceFolder(const std::filesystem::path& staging, const std::filesystem::path& out) {
    if (!std::filesystem::exists(out)) {
        std::filesystem::rename(staging, out);
        return;
    }
    // A plain rename cannot replace a folder that has content. The exchange swaps the two names
    // atomically, so `out` names a complete sweep at each moment.
    if (renameat2(AT_FDCWD, staging.c_str(), AT_FDCWD, out.c_str(), RENAME_EXCHANGE) != 0) {
        throw std::runtime_error("cannot put the sweep in " + out.string() + ": " + std::strerror(errno));
    }
    // After the exchange this name holds the earlier sweep, not the new one.
    std::filesystem::remove_all(staging);
}

// Gathers the text in memory before the file is touched, so a writer that throws leaves no partial
// file behind.
void WriteFile(const std::filesystem::path& path, const std::function<void(std::ostream&)>& write) {
    std::ostringstream text;
    write(text);
    WriteWholeFile(path, text.str());
}

// Plays the sweep into `staging`, then puts it in place of --out.
int Sweep(const BalanceOptions& options, const std::vector<std::string>& roomKinds,
          const std::filesystem::path& staging, std::ostream& out, std::ostream& err, bool terminal) {
    // On Linux this link names the running executable, so the children run the same program
    // whatever the working directory or the way it was called.
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe");

    const std::vector<LevelBatch> batches = PlanBatches(options);
    int totalRuns = 0;
    for (const LevelBatch& batch : batches) {
        totalRuns += batch.Runs;
    }
    BalanceProgress progress(err, terminal, totalRuns);
    const SweepSetup setup{options, program, staging};
    std::filesystem::create_directories(setup.Temporary());
    std::vector<BalanceRun> allRuns;
    std::vector<LevelSummary> summaries;
    // Level 1 starts with nothing. If winners bank 100 on level 1 and 150 on level 2, the runs of
    // level 3 start with 250.
    double cash = 0.0;
    double bio = 0.0;
    for (const LevelBatch& batch : batches) {
        const std::vector<BalanceRun> runs = PlayBatch(setup, batch, cash, bio, progress);
        const BankedAmounts banked = WinnerBanks(runs);
        progress.LevelDone(LevelNote(runs, banked));
        if (!batch.Calibration) {
            summaries.push_back(SummarizeLevel(batch.Level, runs, roomKinds));
        }
        allRuns.insert(allRuns.end(), runs.begin(), runs.end());
        cash += banked.Cash;
        bio += banked.Bio;
        // Catches a signal that came after the pool had finished its last child, before another
        // batch is prepared.
        if (const int stop = StopSignalBlock::TakeStop(); stop != 0) {
            throw SweepStopped{stop};
        }
    }
    progress.Finish();
    // Must go before the folder becomes the out folder: CheckOutFolder does not know the name runs
    // and would refuse the next sweep into it.
    std::filesystem::remove_all(setup.Temporary());

    WriteFile(staging / "runs.csv", [&](std::ostream& file) { WriteRunsCsv(file, allRuns, roomKinds); });
    WriteFile(staging / "summary.csv",
              [&](std::ostream& file) { WriteSummaryCsv(file, summaries, roomKinds); });
    DrawBalanceChart(staging / "balance.png", summaries);
    // The last point at which a signal drops the sweep. Past it the new folder is put in place.
    if (const int stop = StopSignalBlock::TakeStop(); stop != 0) {
        throw SweepStopped{stop};
    }
    ReplaceFolder(staging, options.OutFolder);
    // Printed only after the replacement succeeded, so the tables on `out` never describe a sweep
    // that was not put in place.
    WriteSummaryMarkdown(out, summaries, roomKinds);

    // Calibration runs are counted too, so one crash below the first swept level is enough for
    // exit code 1, although the outputs are complete.
    const auto failed = std::ranges::count_if(allRuns, [](const BalanceRun& run) {
        return run.Result == RunResult::SoftLock || run.Result == RunResult::Crash;
    });
    if (failed > 0) {
        err << "roomfall balance: " << failed << (failed == 1 ? " run" : " runs")
            << " soft-locked or crashed; each is kept with its replay under " << options.OutFolder.string()
            << "/softlocks or /crashes\n";
        return 1;
    }
    return 0;
}

int Balance(const BalanceOptions& options, std::ostream& out, std::ostream& err, bool terminal) {
    // Loading and checking come before the staging folder is made, so bad content or an unknown
    // gun leaves nothing on disk.
    const std::unique_ptr<ContentLibrary> content =
        ContentLibrary::Load(options.ContentFolder, GameSession::MakeRegistry(), GameContentRules());
    CheckGun(*content, options.Gun);
    const std::vector<std::string> roomKinds = RoomKinds(*content);

    // Set up before the folder exists and kept until this function returns, so a stop signal is
    // taken up by the checks in the sweep and the folder can still be removed.
    const StopSignalBlock block;
    const std::filesystem::path staging = MakeStagingFolder(options.OutFolder);
    try {
        return Sweep(options, roomKinds, staging, out, err, terminal);
    } catch (const SweepStopped& stopped) {
        std::filesystem::remove_all(staging);
        err << "\nroomfall balance: stopped by " << StopSignalBlock::Name(stopped.Signal)
            << "; the runs played so far are dropped and "
            << (std::filesystem::exists(options.OutFolder)
                    ? options.OutFolder.string() + " is kept as the last complete sweep left it\n"
                    : "nothing was written\n");
        // The shell's convention for a process ended by a signal: SIGINT, number 2, gives 130 and
        // SIGTERM, number 15, gives 143.
        return 128 + stopped.Signal;
    } catch (...) {
        // With an error code a failed removal cannot throw and hide the exception being handled,
        // which goes on to RunBalanceCommand for its message.
        std::error_code ignored;
        std::filesystem::remove_all(staging, ignored);
        throw;
    }
}

} // namespace

int RunBalanceCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                      bool terminal) {
    BalanceOptions options;
    try {
        // hardware_concurrency returns 0 when the number is unknown; ParseBalanceOptions raises
        // that to 1.
        options = ParseBalanceOptions(args, ROOMFALL_CONTENT_DIR,
                                      static_cast<int>(std::thread::hardware_concurrency()));
    } catch (const std::invalid_argument& error) {
        err << "roomfall balance: " << error.what() << '\n' << Usage;
        return 2;
    }
    try {
        // Has its own try because its errors are not all usage errors. invalid_argument derives
        // from std::exception, so its handler must stand before the general one to give code 2
        // with the usage text.
        return Balance(options, out, err, terminal);
    } catch (const std::invalid_argument& error) {
        err << "roomfall balance: " << error.what() << '\n' << Usage;
        return 2;
    } catch (const ContentError& error) {
        err << "roomfall balance: bad content:\n" << error.what() << '\n';
        return 1;
    } catch (const std::exception& error) {
        err << "roomfall balance: " << error.what() << '\n';
        return 1;
    }
}

} // namespace roomfall

/*
 * Picks the mode from the first word of the command line and hands the rest to that mode's own
 * function, whose result becomes the exit code. Play flags are read by ParseHeadlessOptions for
 * both the window and the headless modes, so each mode then refuses the flags that make sense only
 * in the other. Usage errors found here print the reason to the error stream and return 2; a
 * content check that finds faults returns 1.
 */
#include "app/CommandLine.h"

#include "app/BalanceCommand.h"
#include "app/GameSession.h"
#include "app/HeadlessOptions.h"
#include "app/HeadlessRunner.h"
#include "app/StoreCommand.h"
#include "game/GameComponents.h"

#include <algorithm>
#include <iostream>
#include <ostream>
#include <stdexcept>
#include <unistd.h>

namespace roomfall {

namespace {

// Adjacent literals join into one string. It is printed to the output stream for --help and to the
// error stream after most usage errors.
constexpr const char* Usage =
    "usage:\n"
    "  roomfall [--store PATH] [--seed N] [--input FILE | --autoplay] [--record FILE]\n"
    "           [--content DIR] [--scene NAME] [--boss NAME] [--rank N] [--gun ID] [--gles]\n"
    "           [--size WxH]\n"
    "  roomfall --screenshot FILE.png [--seconds S] [--store PATH] [--seed N]\n"
    "                      [--input FILE | --autoplay] [--record FILE] [--content DIR]\n"
    "                      [--scene NAME] [--boss NAME] [--rank N] [--gun ID] [--gles]\n"
    "                      [--size WxH]\n"
    "  roomfall --headless [--store PATH] [--seed N] [--seconds S] [--levels N]\n"
    "                      [--input FILE | --autoplay] [--record FILE] [--report FILE|-]\n"
    "                      [--content DIR] [--scene NAME] [--boss NAME] [--rank N] [--gun ID]\n"
    "  roomfall store list|get|set|reset --store PATH ...\n"
    "  roomfall balance --levels A-B --runs N [--jobs J] [--gun ID] [--policy NAME]\n"
    "                   [--upgrade-policy NAMES] [--seconds S] [--content DIR] [--out DIR]\n"
    "  roomfall check-content [DIR]\n";

// Returns 0 for content without faults, 1 when there are faults and 2 for wrong arguments, so a
// script can tell bad content from a bad call. Without an argument it checks the folder set at
// build time by ROOMFALL_CONTENT_DIR.
int CheckContent(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    if (args.size() > 1) {
        err << "roomfall check-content: expected at most one content folder\n" << Usage;
        return 2;
    }
    std::filesystem::path folder =
        args.empty() ? std::filesystem::path(ROOMFALL_CONTENT_DIR) : std::filesystem::path(args.front());
    // The check is given the game's own component registry and content rules, so content is judged
    // by what the game knows.
    ComponentRegistry registry = GameSession::MakeRegistry();
    std::vector<ContentIssue> issues = ContentLibrary::Check(folder, registry, GameContentRules());
    // Every issue is printed before the count, so one call shows all that the check found.
    for (const ContentIssue& issue : issues) {
        err << issue.Describe() << '\n';
    }
    if (!issues.empty()) {
        err << "roomfall check-content: " << issues.size() << (issues.size() == 1 ? " fault" : " faults")
            << " in " << folder.string() << '\n';
        return 1;
    }
    out << "roomfall check-content: " << folder.string() << " has no faults\n";
    return 0;
}

// Looks for the exact word among the raw arguments, so a flag is noticed even when its value
// equals the default and the parsed options would not show it.
bool HasFlag(const std::vector<std::string>& args, const std::string& flag) {
    return std::find(args.begin(), args.end(), flag) != args.end();
}

// The window, or with --screenshot a rendered run.
int RunWindowMode(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                  const WindowModes& window) {
    HeadlessOptions options;
    try {
        options = ParseHeadlessOptions(args, ROOMFALL_CONTENT_DIR);
    } catch (const std::invalid_argument& error) {
        err << "roomfall: " << error.what() << '\n' << Usage;
        return 2;
    }
    // The shared parser takes these flags, but they mean nothing with a window, so they are
    // refused and not silently ignored.
    for (const char* headlessOnly : {"--report", "--levels"}) {
        if (HasFlag(args, headlessOnly)) {
            err << "roomfall: " << headlessOnly << " goes with --headless\n" << Usage;
            return 2;
        }
    }
    if (options.ScreenshotPath) {
        // The mode is an empty std::function in a build without the renderer, and calling that
        // would throw std::bad_function_call.
        if (!window.Screenshot) {
            err << "roomfall: this build cannot render screenshots\n";
            return 2;
        }
        return window.Screenshot(options, out, err);
    }
    // This comes after the screenshot branch because a rendered run does take a time limit; only
    // play in the window has none.
    if (HasFlag(args, "--seconds")) {
        err << "roomfall: --seconds goes with --headless or --screenshot\n" << Usage;
        return 2;
    }
    if (!window.Play) {
        err << "roomfall: this build has no window; play with --headless\n" << Usage;
        return 2;
    }
    return window.Play(options, out, err);
}

} // namespace

// The first word alone decides: "store", "balance" and "check-content" are commands, while no
// words at all, or a first flag such as --seed, mean the window modes. That is why --headless has
// to come first to be recognised here.
int RunCommandLine(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                   const WindowModes& window) {
    // The test for no arguments must stay first, since front() on an empty vector is undefined.
    // --headless and --help are held back for their own branches below; "-h" has a single dash and
    // does not match.
    if (args.empty() ||
        (args.front().starts_with("--") && args.front() != "--headless" && args.front() != "--help")) {
        return RunWindowMode(args, out, err, window);
    }
    if (args.front() == "store") {
        return RunStoreCommand(std::vector<std::string>(args.begin() + 1, args.end()), out, err);
    }
    if (args.front() == "balance") {
        // The progress line is redrawn in place only on a terminal.
        const bool terminal = &err == &std::cerr && isatty(STDERR_FILENO) == 1;
        return RunBalanceCommand(std::vector<std::string>(args.begin() + 1, args.end()), out, err, terminal);
    }
    if (args.front() == "check-content") {
        return CheckContent(std::vector<std::string>(args.begin() + 1, args.end()), out, err);
    }
    if (args.front() == "--help" || args.front() == "-h") {
        out << Usage;
        return 0;
    }
    if (args.front() == "--headless") {
        // Declared outside the try block because the options are still needed once parsing has
        // succeeded.
        HeadlessOptions options;
        try {
            options = ParseHeadlessOptions(std::vector<std::string>(args.begin() + 1, args.end()),
                                           ROOMFALL_CONTENT_DIR);
        } catch (const std::invalid_argument& error) {
            err << "roomfall: " << error.what() << '\n' << Usage;
            return 2;
        }
        // These flags parse without error since the window modes share the parser, so a headless
        // run has to turn them down itself.
        if (options.ScreenshotPath || options.Gles) {
            err << "roomfall: --screenshot and --gles need a window; leave out --headless\n" << Usage;
            return 2;
        }
        if (options.WindowSize) {
            err << "roomfall: --size is a window's or a screenshot's; a headless run plays on the 540 x 960 "
                   "screen\n"
                << Usage;
            return 2;
        }
        return RunHeadless(options, out, err);
    }
    // Reached by a first word that is neither a known command nor starts with "--", for example
    // "play" or "-x".
    err << "roomfall: unknown command or flag '" << args.front() << "'\n" << Usage;
    return 2;
}

} // namespace roomfall

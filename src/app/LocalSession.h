#pragma once

#include "app/GameSession.h"
#include "platform/analytics/JsonLinesAnalytics.h"
#include "platform/analytics/MemoryAnalytics.h"
#include "platform/input/InputScriptPlayer.h"
#include "platform/store/SqliteSettingsStore.h"

#include <functional>
#include <iosfwd>
#include <memory>
#include <vector>

namespace roomfall {

struct HeadlessOptions;

// A run on this machine as the options describe it: the settings store at the options' path (or
// the player's own), the analytics file beside it, the game session on them and the input script,
// whose presses of missing controls are reported on `err` with the script's file and line. The
// window and screenshot modes play one.
class LocalSession {
public:
    // Throws InputScriptError, StoreError or ContentError. The input script is read first, so a
    // bad script leaves the store untouched.
    LocalSession(const HeadlessOptions& options, std::ostream& err);

    GameSession& Game() { return _game; }
    const SettingsStore& Store() const { return *_store; }
    const std::vector<AnalyticsReport>& AnalyticsReports() const { return _analytics.Reports(); }
    // Feeds the input script's events due by this time of the run; call before stepping a frame.
    void FeedInput(double runSeconds) { _input.Advance(runSeconds); }

private:
    LocalSession(const HeadlessOptions& options, std::vector<InputEvent> events, std::ostream& err);

    std::unique_ptr<SqliteSettingsStore> _store;
    JsonLinesAnalytics _analyticsFile;
    MemoryAnalytics _analytics;
    GameSession _game;
    InputScriptPlayer _input;
};

// Runs a mode, turning the errors it can meet into a message on `err` and an exit code: 2 for a
// bad input script; 1 for a store or content fault, or any other runtime error (such as a window
// or GL context that cannot be had).
int RunReportingErrors(std::ostream& err, const std::function<int()>& mode);

} // namespace roomfall

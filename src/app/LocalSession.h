#pragma once

#include "app/GameSession.h"
#include "app/InputRecorder.h"
#include "autoplay/Autopilot.h"
#include "platform/analytics/JsonLinesAnalytics.h"
#include "platform/analytics/MemoryAnalytics.h"
#include "platform/input/InputScriptPlayer.h"
#include "platform/store/MemoryFallbackStore.h"
#include "platform/store/SqliteSettingsStore.h"

#include <functional>
#include <iosfwd>
#include <memory>
#include <vector>

namespace roomfall {

struct HeadlessOptions;

// A run on this machine as the options describe it: the settings store at the options' path (or
// the player's own), the analytics file beside it, the game session on them and the input script,
// whose presses of missing controls are reported on `err` with the script's file and line, or
// the autopilot; and, when asked, the recording of every input the run is fed. The window and
// screenshot modes play one.
class LocalSession {
public:
    // Throws InputScriptError, StoreError or ContentError. The input script is read first, so a
    // bad script leaves the store untouched.
    LocalSession(const HeadlessOptions& options, std::ostream& err);

    GameSession& Game() { return _game; }
    const SettingsStore& Store() const { return _playedStore; }
    const std::vector<AnalyticsReport>& AnalyticsReports() const { return _analytics.Reports(); }
    // Feeds the input script's events due by this time of the run, or the autopilot's answer to
    // the scene as it stands; call before stepping a frame, and before feeding the frame's other
    // input (the window's pointer) so that a recording stamps that with this time too.
    void FeedInput(double runSeconds);
    bool Records() const { return _recorder != nullptr; }
    // Makes the store's writes survive a power cut; for the end of the run.
    void MakeStoreDurable() { _playedStore.Flush(); }

private:
    LocalSession(const HeadlessOptions& options, std::vector<InputEvent> events, std::ostream& err);

    // Presses the control the event names and records the press; false when no such control is up.
    bool Press(const InputEvent& press);
    void FeedAutopilot();

    // Opened before the store, so that a recording that cannot be written leaves the store as it was.
    std::unique_ptr<InputRecorder> _recorder;
    std::unique_ptr<SqliteSettingsStore> _store;
    // What the game plays on: the store above, or the values in memory once it cannot be written.
    MemoryFallbackStore _playedStore;
    JsonLinesAnalytics _analyticsFile;
    MemoryAnalytics _analytics;
    GameSession _game;
    InputScriptPlayer _input;
    std::unique_ptr<Autopilot> _autopilot;
    std::vector<InputEvent> _autopilotEvents;
};

// Runs a mode, turning the errors it can meet into a message on `err` and an exit code: 2 for a
// bad input script; 1 for a store or content fault, or any other runtime error (such as a window
// or GL context that cannot be had).
int RunReportingErrors(std::ostream& err, const std::function<int()>& mode);

} // namespace roomfall

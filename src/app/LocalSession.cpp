/*
 * Wires a run together and feeds it. Each frame the recorder's clock is set, the script's due
 * events are played, and then the autopilot, if there is one, acts on the scene as the script left
 * it. Pointer input reaches the recording through the pointer's listener, while named presses
 * bypass the pointer and are recorded where they succeed.
 */
#include "app/LocalSession.h"

#include "app/HeadlessOptions.h"
#include "app/InputScript.h"
#include "platform/content/ContentError.h"
#include "platform/store/StoreLocation.h"
#include "vocabulary/SavedProgress.h"

#include <ostream>
#include <stdexcept>

namespace roomfall {

namespace {

std::filesystem::path StorePathOf(const HeadlessOptions& options) {
    return options.StorePath.value_or(DefaultStorePath());
}

std::vector<InputEvent> EventsOf(const HeadlessOptions& options) {
    return options.InputScript ? LoadInputScript(*options.InputScript) : std::vector<InputEvent>{};
}

} // namespace

// The script is loaded as an argument of the delegated call, before any member is built, so a bad
// script also stops the run before a recording is opened.
LocalSession::LocalSession(const HeadlessOptions& options, std::ostream& err)
    : LocalSession(options, EventsOf(options), err) {
}

// Members are built in the order the class declares them, and the later ones need the earlier: the
// game plays on the stores, and the script player takes the game's pointer. The callbacks keep
// `err` by reference and `this`, so the stream must outlive the session and the session must stay
// where it was built.
LocalSession::LocalSession(const HeadlessOptions& options, std::vector<InputEvent> events, std::ostream& err)
    : _recorder(options.RecordPath ? std::make_unique<InputRecorder>(*options.RecordPath) : nullptr),
      _store(SqliteSettingsStore::OpenFile(StorePathOf(options), SavedEntryProblem)),
      _playedStore(*_store, [&err](const std::string& line) { err << "roomfall: " << line << '\n'; }),
      _analyticsFile(AnalyticsPathBeside(StorePathOf(options))), _analytics(&_analyticsFile),
      _game(_playedStore, _analytics, options.Seed, options.ContentFolder, options.Scene,
            BossRoomOptions{options.Boss, options.Rank}, options.Gun),
      _input(std::move(events), _game.Pointer(),
             [this, &err, script = options.InputScript.value_or("").string()](const InputEvent& press) {
                 if (!Press(press)) {
                     err << "roomfall: " << script << ":" << press.Line << ": no active control named '"
                         << press.Control << "' to press\n";
                 }
             }),
      _autopilot(options.Autoplay
                     ? std::make_unique<Autopilot>(options.Seed, options.UpgradePolicy, options.Shopping)
                     : nullptr) {
    if (_recorder) {
        _game.Pointer().SetReportListener([this](const InputEvent& report) { _recorder->Record(report); });
    }
}

void LocalSession::FeedInput(double runSeconds) {
    if (_recorder) {
        // Set before anything is fed, or this frame's events would be recorded with the previous
        // frame's time.
        _recorder->SetTime(runSeconds);
    }
    _input.Advance(runSeconds);
    if (_autopilot) {
        FeedAutopilot();
    }
}

void LocalSession::FeedAutopilot() {
    // The list is kept as a member so its memory is reused from frame to frame; last frame's
    // events are dropped here so they are not fed twice.
    _autopilotEvents.clear();
    _autopilot->Act(_game.GetScene(), _autopilotEvents);
    PointerInput& pointer = _game.Pointer();
    for (const InputEvent& event : _autopilotEvents) {
        switch (event.Type) {
        case InputEvent::Kind::Down:
            pointer.Down(event.Position);
            break;
        case InputEvent::Kind::Move:
            pointer.Move(event.Position);
            break;
        case InputEvent::Kind::Up:
            pointer.Up();
            break;
        case InputEvent::Kind::Tap:
            pointer.Tap(event.Position);
            break;
        case InputEvent::Kind::Press:
            // The autopilot presses what it sees on the screen; a press that finds nothing is
            // tried again later.
            Press(event);
            break;
        }
    }
}

// Shared by the script and the autopilot: the script's callback reports a false result, the
// autopilot ignores it.
bool LocalSession::Press(const InputEvent& press) {
    if (!_game.PressControl(press.Control)) {
        return false;
    }
    // A press that found no control changed nothing, and playing it back would only complain.
    if (_recorder) {
        _recorder->Record(press);
    }
    return true;
}

// The order of the handlers matters: InputScriptError is itself a runtime_error, so below that
// handler it would give exit code 1 instead of 2. invalid_argument is a logic_error and needs its
// own handler. Exceptions of other kinds pass through to the caller.
int RunReportingErrors(std::ostream& err, const std::function<int()>& mode) {
    try {
        return mode();
    } catch (const InputScriptError& error) {
        err << "roomfall: " << error.what() << '\n';
        return 2;
    } catch (const std::invalid_argument& error) {
        err << "roomfall: " << error.what() << '\n';
        return 2;
    } catch (const ContentError& error) {
        err << "roomfall: bad content:\n" << error.what() << '\n';
        return 1;
    } catch (const std::runtime_error& error) {
        err << "roomfall: " << error.what() << '\n';
        return 1;
    }
}

} // namespace roomfall

#include "app/LocalSession.h"

#include "app/HeadlessOptions.h"
#include "app/InputScript.h"
#include "platform/content/ContentError.h"
#include "platform/store/StoreLocation.h"

#include <ostream>

namespace roomfall {

namespace {

std::filesystem::path StorePathOf(const HeadlessOptions& options) {
    return options.StorePath.value_or(DefaultStorePath());
}

std::vector<InputEvent> EventsOf(const HeadlessOptions& options) {
    return options.InputScript ? LoadInputScript(*options.InputScript) : std::vector<InputEvent>{};
}

} // namespace

LocalSession::LocalSession(const HeadlessOptions& options, std::ostream& err)
    : LocalSession(options, EventsOf(options), err) {
}

LocalSession::LocalSession(const HeadlessOptions& options, std::vector<InputEvent> events, std::ostream& err)
    : _store(SqliteSettingsStore::OpenFile(StorePathOf(options))),
      _analyticsFile(AnalyticsPathBeside(StorePathOf(options))), _analytics(&_analyticsFile),
      _game(*_store, _analytics, options.Seed, options.ContentFolder, options.Scene),
      _input(std::move(events), _game.Pointer(),
             [this, &err, script = options.InputScript.value_or("").string()](const InputEvent& press) {
                 if (!_game.PressControl(press.Control)) {
                     err << "roomfall: " << script << ":" << press.Line << ": no active control named '"
                         << press.Control << "' to press\n";
                 }
             }) {
}

int RunReportingErrors(std::ostream& err, const std::function<int()>& mode) {
    try {
        return mode();
    } catch (const InputScriptError& error) {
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

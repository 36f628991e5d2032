/*
 * Plays a game without a window in fixed steps of simulated time and reports on it. Each turn of
 * the loop feeds the input due, steps the game, then lets the trackers look at the scene. Once the
 * levels or the time run out, the store is made durable and the report is put together and
 * written.
 */
#include "app/HeadlessRunner.h"

#include "app/GameSession.h"
#include "app/HeadlessOptions.h"
#include "app/LevelTracker.h"
#include "app/LocalSession.h"
#include "app/RunReport.h"
#include "platform/files/WholeFileWriter.h"

#include <stdexcept>

namespace roomfall {

namespace {

bool WriteReport(const nlohmann::json& report, const std::string& path, std::ostream& out,
                 std::ostream& err) {
    if (path == "-") {
        out << report.dump(2) << '\n';
        return true;
    }
    // A report that cannot be written is told on `err` and becomes exit code 1.
    try {
        WriteWholeFile(path, report.dump(2) + '\n');
    } catch (const std::runtime_error& error) {
        err << "roomfall: the report: " << error.what() << '\n';
        return false;
    }
    return true;
}

} // namespace

int RunHeadless(const HeadlessOptions& options, std::ostream& out, std::ostream& err) {
    return RunReportingErrors(err, [&] {
        LocalSession session(options, err);
        GameSession& game = session.Game();
        LevelTracker levels;
        ShopTracker shops;
        std::uint64_t frames = 0;
        double simulated = 0.0;
        // The trackers also look once before the first step, so they see the scene as it was
        // loaded.
        levels.Observe(game.GetScene(), frames);
        shops.Observe(game.GetScene());
        // One budget for the whole run: 60 s and 3 levels give 180 s, and a slow level may use
        // what quicker ones left.
        const double limit = options.Seconds * options.Levels;
        // The tolerance keeps a rounding error just below the limit from adding a frame; 60 s is
        // 2400 frames.
        while (simulated + Time::Tolerance < limit) {
            session.FeedInput(simulated);
            game.StepFrame(GameSession::FrameSeconds);
            ++frames;
            // Multiplied from the frame count, not summed, so rounding errors do not build up over
            // a long run.
            simulated = static_cast<double>(frames) * GameSession::FrameSeconds;
            levels.Observe(game.GetScene(), frames);
            shops.Observe(game.GetScene());
            if (levels.Lost() || levels.EndedCount() >= options.Levels) {
                break;
            }
        }
        session.MakeStoreDurable();
        nlohmann::json report = MakeRunReport(game.GetScene(), session.Store(), session.AnalyticsReports(),
                                              frames, simulated, levels.ClearedRooms());
        const std::vector<LevelTracker::Level> played = levels.Levels(game.GetScene());
        report["levels"] = PlayedLevelsReport(played);
        report["hazards"] = HazardsReport(played);
        report["shops"] = ShopsReport(shops.Purchases());
        report["weaponStates"] = WeaponStatesReport(game.GetScene(), session.Store());
        return WriteReport(report, options.ReportPath, out, err) ? 0 : 1;
    });
}

} // namespace roomfall

#include "app/HeadlessRunner.h"

#include "app/GameSession.h"
#include "app/HeadlessOptions.h"
#include "app/LocalSession.h"
#include "app/RunReport.h"
#include "flow/GameOver.h"
#include "flow/LevelManager.h"

#include <fstream>

namespace roomfall {

namespace {

bool RunHasEnded(Scene& scene) {
    const LevelManager* levelManager = scene.FindObjectOfType<LevelManager>(true);
    if (!levelManager) {
        return false;
    }
    GameState state = levelManager->GetState();
    return (state == GameState::Win || state == GameState::Lose) &&
           scene.FindObjectOfType<GameOver>() != nullptr;
}

bool WriteReport(const nlohmann::json& report, const std::string& path, std::ostream& out,
                 std::ostream& err) {
    if (path == "-") {
        out << report.dump(2) << '\n';
        return true;
    }
    std::ofstream file(path);
    file << report.dump(2) << '\n';
    if (!file) {
        err << "roomfall: cannot write the report to " << path << '\n';
        return false;
    }
    return true;
}

} // namespace

int RunHeadless(const HeadlessOptions& options, std::ostream& out, std::ostream& err) {
    return RunReportingErrors(err, [&] {
        LocalSession session(options, err);
        GameSession& game = session.Game();
        std::uint64_t frames = 0;
        double simulated = 0.0;
        while (simulated + Time::Tolerance < options.Seconds) {
            session.FeedInput(simulated);
            game.StepFrame(GameSession::FrameSeconds);
            ++frames;
            simulated = static_cast<double>(frames) * GameSession::FrameSeconds;
            if (RunHasEnded(game.GetScene())) {
                break;
            }
        }
        nlohmann::json report =
            MakeRunReport(game.GetScene(), session.Store(), session.AnalyticsReports(), frames, simulated);
        return WriteReport(report, options.ReportPath, out, err) ? 0 : 1;
    });
}

} // namespace roomfall

#include "app/HeadlessRunner.h"

#include "app/GameSession.h"
#include "app/HeadlessOptions.h"
#include "app/InputScript.h"
#include "app/RunReport.h"
#include "flow/GameOver.h"
#include "flow/LevelManager.h"
#include "platform/analytics/JsonLinesAnalytics.h"
#include "platform/analytics/MemoryAnalytics.h"
#include "platform/content/ContentError.h"
#include "platform/input/InputScriptPlayer.h"
#include "platform/store/SqliteSettingsStore.h"
#include "platform/store/StoreError.h"
#include "platform/store/StoreLocation.h"

#include <exception>
#include <fstream>
#include <iostream>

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
    try {
        std::vector<InputEvent> events;
        if (options.InputScript) {
            events = LoadInputScript(*options.InputScript);
        }
        std::filesystem::path storePath = options.StorePath.value_or(DefaultStorePath());
        auto store = SqliteSettingsStore::OpenFile(storePath);
        JsonLinesAnalytics analyticsFile(AnalyticsPathBeside(storePath));
        MemoryAnalytics analytics(&analyticsFile);

        GameSession session(*store, analytics, options.Seed, options.ContentFolder);
        InputScriptPlayer input(std::move(events), session.Pointer(), [&](const std::string& control) {
            if (!session.PressControl(control)) {
                err << "roomfall: no active control named '" << control << "' to press\n";
            }
        });

        std::uint64_t frames = 0;
        double simulated = 0.0;
        while (simulated + Time::Tolerance < options.Seconds) {
            input.Advance(simulated);
            session.StepFrame(GameSession::FrameSeconds);
            ++frames;
            simulated = static_cast<double>(frames) * GameSession::FrameSeconds;
            if (RunHasEnded(session.GetScene())) {
                break;
            }
        }
        nlohmann::json report =
            MakeRunReport(session.GetScene(), *store, analytics.Reports(), frames, simulated);
        return WriteReport(report, options.ReportPath, out, err) ? 0 : 1;
    } catch (const InputScriptError& error) {
        err << "roomfall: " << error.what() << '\n';
        return 2;
    } catch (const StoreError& error) {
        err << "roomfall: " << error.what() << '\n';
        return 1;
    } catch (const ContentError& error) {
        err << "roomfall: bad content:\n" << error.what() << '\n';
        return 1;
    } catch (const std::exception& error) {
        // Such as an analytics file beside the store that cannot be appended to.
        err << "roomfall: " << error.what() << '\n';
        return 1;
    }
}

} // namespace roomfall

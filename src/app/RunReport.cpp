#include "app/RunReport.h"

#include "flow/LevelManager.h"
#include "flow/SavedProgress.h"
#include "platform/analytics/AnalyticsReport.h"
#include "platform/audio/GlobalAudio.h"
#include "platform/math/NumberText.h"
#include "platform/scene/Scene.h"
#include "platform/store/SettingsStore.h"

#include <string>

namespace roomfall {

namespace {

// Floats go out in their shortest text, not widened to double digits: 12.9, not 12.899999618530273.
double ReportNumber(float value) {
    return std::stod(ShortestText(value));
}

} // namespace

nlohmann::json MakeRunReport(Scene& scene, const SettingsStore& store,
                             const std::vector<AnalyticsReport>& reports, std::uint64_t frames,
                             double seconds) {
    nlohmann::json report;
    const LevelManager* levelManager = scene.FindObjectOfType<LevelManager>(true);
    report["state"] = levelManager ? GameStateName(levelManager->GetState()) : nullptr;
    report["TotalLevel"] = store.GetInt(TotalLevelKey);
    report["LevelUI"] = store.GetInt(LevelUIKey);
    report["Level"] = store.GetInt(LevelKey);

    nlohmann::json keys = nlohmann::json::object();
    for (const StoreEntry& entry : store.Entries()) {
        if (entry.Type == StoreValueType::Int) {
            keys[entry.Key] = entry.IntValue;
        } else {
            keys[entry.Key] = ReportNumber(entry.FloatValue);
        }
    }
    report["store"] = std::move(keys);

    nlohmann::json sent = nlohmann::json::array();
    for (const AnalyticsReport& entry : reports) {
        nlohmann::json item{{"label", entry.Label}};
        if (entry.Type == AnalyticsReport::Kind::GameStarted) {
            item["event"] = "game_started";
        } else {
            item["event"] = "game_finished";
            item["completed"] = entry.Completed;
            item["score"] = ReportNumber(entry.Score);
        }
        sent.push_back(std::move(item));
    }
    report["analytics"] = std::move(sent);

    const Time& time = scene.GetTime();
    report["frames"] = frames;
    report["seconds"] = seconds;
    report["timeScale"] = ReportNumber(time.TimeScale());
    report["audioPaused"] = scene.Services().Audio.IsPaused();
    return report;
}

} // namespace roomfall

/*
 * Builds one JSON object per report and appends it as a line to the file whose path was set at
 * construction. Both report methods hand their text to AppendLine, which does all the file work.
 */
#include "analytics/JsonLinesAnalytics.h"

#include "math/NumberText.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <system_error>

namespace roomfall {

JsonLinesAnalytics::JsonLinesAnalytics(std::filesystem::path path) : _path(std::move(path)) {
}

void JsonLinesAnalytics::GameStarted(std::string_view levelLabel) {
    // An ordered_json keeps its keys in the order they are assigned, where the plain json type
    // would sort them by name.
    nlohmann::ordered_json report;
    report["event"] = "game_started";
    report["label"] = levelLabel;
    AppendLine(report.dump());
}

void JsonLinesAnalytics::GameFinished(std::string_view levelLabel, bool completed, float score) {
    nlohmann::ordered_json report;
    report["event"] = "game_finished";
    report["label"] = levelLabel;
    report["completed"] = completed;
    // Assigned as a plain float, the score would be widened to double, and 0.1f would be written
    // as 0.10000000149011612.
    report["score"] = ShortestDecimal(score);
    AppendLine(report.dump());
}

void JsonLinesAnalytics::AppendLine(const std::string& line) const {
    const std::string name = "analytics file \"" + _path.string() + "\"";
    if (_path.has_parent_path()) {
        std::error_code error;
        std::filesystem::create_directories(_path.parent_path(), error);
        if (error) {
            throw std::runtime_error(name + ": cannot create its folder: " + error.message());
        }
    }
    std::ofstream file(_path, std::ios::app);
    file << line << '\n';
    // The line may still sit in the stream's buffer, so it is flushed before the check, which also
    // catches a failed open.
    file.flush();
    if (!file) {
        throw std::runtime_error(name + ": cannot append a report");
    }
}

std::filesystem::path AnalyticsPathBeside(const std::filesystem::path& storePath) {
    return storePath.parent_path() / "analytics.jsonl";
}

} // namespace roomfall

#pragma once

#include "analytics/AnalyticsSink.h"

#include <filesystem>
#include <string>

namespace roomfall {

// Appends each report to a file as one JSON object per line:
//   {"event":"game_started","label":"Level_1"}
//   {"event":"game_finished","label":"Level_2","completed":true,"score":1.0}
// The file is opened, appended to and closed for every report, so nothing is lost when the game stops
// and other tools may read it at any time. The folder is created when missing. A report that cannot be
// written throws std::runtime_error naming the file.
class JsonLinesAnalytics final : public AnalyticsSink {
public:
    explicit JsonLinesAnalytics(std::filesystem::path path);

    void GameStarted(std::string_view levelLabel) override;
    void GameFinished(std::string_view levelLabel, bool completed, float score) override;

    const std::filesystem::path& Path() const { return _path; }

private:
    void AppendLine(const std::string& line) const;

    std::filesystem::path _path;
};

// The analytics file of a store: "analytics.jsonl" in the store's folder.
std::filesystem::path AnalyticsPathBeside(const std::filesystem::path& storePath);

} // namespace roomfall

/*
 * Records each report in a vector, then passes the same arguments to the next sink if there is
 * one. Recording comes first, so a report is kept even when the next sink throws.
 */
#include "analytics/MemoryAnalytics.h"

#include <string>

namespace roomfall {

// The next sink is not owned and must outlive this object; null means reports are only recorded.
MemoryAnalytics::MemoryAnalytics(AnalyticsSink* forwardTo) : _forwardTo(forwardTo) {
}

void MemoryAnalytics::GameStarted(std::string_view levelLabel) {
    _reports.push_back(
        AnalyticsReport{.Type = AnalyticsReport::Kind::GameStarted, .Label = std::string(levelLabel)});
    if (_forwardTo != nullptr) {
        _forwardTo->GameStarted(levelLabel);
    }
}

void MemoryAnalytics::GameFinished(std::string_view levelLabel, bool completed, float score) {
    _reports.push_back(AnalyticsReport{.Type = AnalyticsReport::Kind::GameFinished,
                                       .Label = std::string(levelLabel),
                                       .Completed = completed,
                                       .Score = score});
    if (_forwardTo != nullptr) {
        _forwardTo->GameFinished(levelLabel, completed, score);
    }
}

} // namespace roomfall

#pragma once

#include "analytics/AnalyticsReport.h"
#include "analytics/AnalyticsSink.h"

#include <vector>

namespace roomfall {

// Keeps every report in order, for tests and for the headless run's report, and hands each one on to
// another sink when given one, so a run can both record its reports and write them out.
class MemoryAnalytics final : public AnalyticsSink {
public:
    explicit MemoryAnalytics(AnalyticsSink* forwardTo = nullptr);

    void GameStarted(std::string_view levelLabel) override;
    void GameFinished(std::string_view levelLabel, bool completed, float score) override;

    const std::vector<AnalyticsReport>& Reports() const { return _reports; }

private:
    AnalyticsSink* _forwardTo;
    std::vector<AnalyticsReport> _reports;
};

} // namespace roomfall

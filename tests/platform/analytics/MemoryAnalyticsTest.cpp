/*
 * Checks that the in-memory analytics keeps its reports in call order and passes them on,
 * unchanged, to the analytics it was given.
 */
#include "platform/analytics/MemoryAnalytics.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace roomfall {
namespace {

using Kind = AnalyticsReport::Kind;

TEST(MemoryAnalyticsTest, KeepsReportsInOrderAndForwardsEachOne) {
    MemoryAnalytics forwarded;
    MemoryAnalytics analytics(&forwarded);
    analytics.GameStarted("Level_1");
    analytics.GameFinished("Level_2", true, 1.0f);
    analytics.GameFinished("Level_2", false, 0.5f);

    // The first entry leaves out Completed and Score, so a started report must hold their default
    // values to compare equal.
    const std::vector<AnalyticsReport> expected{
        {.Type = Kind::GameStarted, .Label = "Level_1"},
        {.Type = Kind::GameFinished, .Label = "Level_2", .Completed = true, .Score = 1.0f},
        {.Type = Kind::GameFinished, .Label = "Level_2", .Completed = false, .Score = 0.5f},
    };
    EXPECT_EQ(analytics.Reports(), expected);
    EXPECT_EQ(forwarded.Reports(), expected);
}

} // namespace
} // namespace roomfall

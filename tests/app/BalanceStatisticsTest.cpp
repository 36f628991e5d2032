/*
 * Tests the arithmetic behind a balance sweep: win-rate intervals, quantiles, the amounts carried
 * to the next level, level summaries and the text of table cells. Tables of cases drive the
 * interval and quantile tests. The later tests build runs by hand with RunEnded and choose figures
 * for which counting the wrong runs would change the result. Missing data shows up as NaN in the
 * statistics and as an empty field in the tables.
 */
#include "app/BalanceStatistics.h"

#include "app/BalanceSummary.h"
#include "app/BalanceTables.h"

#include <cmath>
#include <gtest/gtest.h>

namespace roomfall {
namespace {

// The expected bounds are proportions from 0 to 1, rounded to four decimals, which is why the test
// compares within 1e-4.
struct WilsonCase {
    std::string Name;
    int Successes;
    int Trials;
    double Low;
    double High;
};

void PrintTo(const WilsonCase& c, std::ostream* out) {
    *out << c.Name;
}

class WilsonIntervalTest : public ::testing::TestWithParam<WilsonCase> {};

// With z = 1.96, z² is about 3.84, so none of ten gives an upper bound of 3.84 / 13.84 = 0.2775,
// and all of ten mirrors it with a lower bound of 0.7225. No trials say nothing about the rate, so
// the interval is the whole range from 0 to 1 and no division by zero occurs.
TEST_P(WilsonIntervalTest, MatchesTheScoreInterval) {
    const ProportionInterval interval = WilsonInterval(GetParam().Successes, GetParam().Trials);

    EXPECT_NEAR(interval.Low, GetParam().Low, 1e-4);
    EXPECT_NEAR(interval.High, GetParam().High, 1e-4);
}

// At 0 and at all successes the interval keeps a width of z² / (n + z²) on its open side.
INSTANTIATE_TEST_SUITE_P(Proportions, WilsonIntervalTest,
                         ::testing::Values(WilsonCase{"NoneOfTen", 0, 10, 0.0, 0.2775},
                                           WilsonCase{"AllOfTen", 10, 10, 0.7225, 1.0},
                                           WilsonCase{"HalfOfTen", 5, 10, 0.2366, 0.7634},
                                           WilsonCase{"OneOfTwenty", 1, 20, 0.0089, 0.2361},
                                           WilsonCase{"NoTrials", 0, 0, 0.0, 1.0}),
                         [](const ::testing::TestParamInfo<WilsonCase>& info) { return info.param.Name; });

struct QuantileCase {
    std::string Name;
    std::vector<double> Values;
    double Q;
    double Expected;
};

void PrintTo(const QuantileCase& c, std::ostream* out) {
    *out << c.Name;
}

class QuantileTest : public ::testing::TestWithParam<QuantileCase> {};

// The rank is Q times (count - 1), counted from 0 in sorted order. For one to ten and 0.9 it is
// 8.1, a tenth of the way from 9 to 10, so 9.1. For four values and 0.5 it is 1.5, midway between
// 2 and 3.
TEST_P(QuantileTest, InterpolatesBetweenTheClosestRanksOfTheSortedValues) {
    EXPECT_DOUBLE_EQ(Quantile(GetParam().Values, GetParam().Q), GetParam().Expected);
}

INSTANTIATE_TEST_SUITE_P(
    Values, QuantileTest,
    ::testing::Values(QuantileCase{"MedianOfOne", {7.0}, 0.5, 7.0},
                      QuantileCase{"MedianOfAnOddCountUnsorted", {3.0, 1.0, 2.0}, 0.5, 2.0},
                      QuantileCase{
                          "MedianOfAnEvenCountIsTheMeanOfTheMiddleTwo", {4.0, 1.0, 3.0, 2.0}, 0.5, 2.5},
                      QuantileCase{"NinetiethOfOneToTen", {10, 9, 8, 7, 6, 5, 4, 3, 2, 1}, 0.9, 9.1},
                      QuantileCase{"NinetiethOfOne", {7.0}, 0.9, 7.0},
                      QuantileCase{"TheTopIsTheLargest", {2.0, 5.0, 1.0}, 1.0, 5.0}),
    [](const ::testing::TestParamInfo<QuantileCase>& info) { return info.param.Name; });

// NaN compares unequal even to itself, so these checks use isnan instead of an equality.
TEST(QuantileTest, NoValuesHaveNoQuantile) {
    EXPECT_TRUE(std::isnan(Median({})));
    EXPECT_TRUE(std::isnan(Quantile({}, 0.9)));
}

// A run with only the fields that WinnerBanks needs; the summary test fills in times and rooms
// itself.
BalanceRun RunEnded(RunResult result, double cashBanked, double bioBanked) {
    BalanceRun run;
    run.Result = result;
    run.CashBanked = cashBanked;
    run.BioBanked = bioBanked;
    return run;
}

TEST(WinnerBanksTest, TakesTheMedianOfTheWonRunsElseOfEveryRunWithAReport) {
    const std::vector<BalanceRun> someWon{RunEnded(RunResult::Win, 10, 1), RunEnded(RunResult::Lose, 100, 50),
                                          RunEnded(RunResult::Win, 30, 3), RunEnded(RunResult::Win, 20, 5)};
    // Cash and bio each get their own median: 10, 20, 30 gives 20 and 1, 3, 5 gives 3, although
    // those two figures come from different runs.
    const BankedAmounts winners = WinnerBanks(someWon);
    EXPECT_DOUBLE_EQ(winners.Cash, 20.0) << "the lost run is left out";
    EXPECT_DOUBLE_EQ(winners.Bio, 3.0);

    // A crash has no figures to count.
    const std::vector<BalanceRun> noneWon{RunEnded(RunResult::Lose, 4, 1),
                                          RunEnded(RunResult::SoftLock, 8, 3),
                                          RunEnded(RunResult::Crash, 0, 0)};
    // Without a win, the loss and the soft-lock both count: the medians of 4 and 8 and of 1 and 3
    // are 6 and 2. Counting the crash's zeros would give 4 and 1.
    const BankedAmounts all = WinnerBanks(noneWon);
    EXPECT_DOUBLE_EQ(all.Cash, 6.0);
    EXPECT_DOUBLE_EQ(all.Bio, 2.0);

    // With no run to count the result is zero, not the NaN that Median gives for no values, so the
    // next level can still start from it.
    const BankedAmounts nothing = WinnerBanks({RunEnded(RunResult::Crash, 0, 0)});
    EXPECT_DOUBLE_EQ(nothing.Cash, 0.0);
    EXPECT_DOUBLE_EQ(nothing.Bio, 0.0);
}

TEST(SummarizeLevelTest, TimesCountTheEndedRunsAndRoomDamageTheRunsThatEnteredTheKind) {
    BalanceRun won = RunEnded(RunResult::Win, 0, 0);
    won.Seconds = 100.0;
    won.Rooms = {{"swarm", 1}, {"rest", 1}};
    won.RoomDamage = {{"swarm", 30.0}};
    BalanceRun lost = RunEnded(RunResult::Lose, 0, 0);
    lost.Seconds = 50.0;
    lost.Rooms = {{"swarm", 2}};
    lost.RoomDamage = {{"swarm", 100.0}};
    BalanceRun stuck = RunEnded(RunResult::SoftLock, 0, 0);
    stuck.Seconds = 1200.0;

    // The median of 100 and 50 seconds is 75; the soft-lock's 1200 would make it 100. For swarm,
    // 30 and 100 give 65. Only the won run entered rest, and its missing damage entry counts as 0.
    // The kind "boss" is asked for but was never entered, so it stays in the map as NaN.
    const LevelSummary summary = SummarizeLevel(3, {won, lost, stuck}, {"swarm", "rest", "boss"});

    EXPECT_EQ(summary.Runs, 3);
    EXPECT_EQ(summary.Wins, 1);
    EXPECT_EQ(summary.SoftLocks, 1);
    EXPECT_DOUBLE_EQ(summary.MedianSeconds, 75.0) << "a soft-lock's time limit is no time to end";
    EXPECT_DOUBLE_EQ(summary.MedianRoomDamage.at("swarm"), 65.0);
    EXPECT_DOUBLE_EQ(summary.MedianRoomDamage.at("rest"), 0.0) << "entered without a scratch";
    EXPECT_TRUE(std::isnan(summary.MedianRoomDamage.at("boss"))) << "no run entered one";
}

TEST(BalanceTablesTest, QuotesTheCsvFieldsThatNeedIt) {
    // The bar that joins several names in one field needs no quotes; a comma, a quote or a line
    // break does, and inner quotes are doubled.
    EXPECT_EQ(CsvField("GunAmmo|GunFirerate"), "GunAmmo|GunFirerate");
    EXPECT_EQ(CsvField("a,b"), "\"a,b\"");
    EXPECT_EQ(CsvField("say \"hi\""), "\"say \"\"hi\"\"\"");
    EXPECT_EQ(CsvField("two\nlines"), "\"two\nlines\"");
}

TEST(BalanceTablesTest, WritesNumbersWithoutTrailingZeros) {
    EXPECT_EQ(NumberText(18.0), "18");
    EXPECT_EQ(NumberText(179.45), "179.45");
    // Rounding comes before the trailing zeros are cut, so a value just under 18 reads as 18 and a
    // tiny negative one loses its minus sign too.
    EXPECT_EQ(NumberText(17.9999999), "18");
    EXPECT_EQ(NumberText(-0.0001), "0");
    EXPECT_EQ(NumberText(std::nan("")), "");
}

} // namespace
} // namespace roomfall

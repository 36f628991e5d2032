/*
 * Checks how a level's results become the text of the end screen: the rows, the killer's name and
 * the play time. The results are built by hand and the functions called directly, so no session or
 * scene runs.
 */
#include "flow/LevelResults.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace roomfall {

// Stays outside the unnamed namespace below: GoogleTest finds PrintTo through the namespace of
// ResultRow, and that lookup doesn't reach into an unnamed one.
void PrintTo(const ResultRow& row, std::ostream* out) {
    *out << row.Name << ": " << row.Value;
}

namespace {

using ::testing::ElementsAre;

TEST(LevelResultsTest, AWinShowsTheFiguresRoundedDownAsTheCountersDo) {
    LevelResults results;
    results.RoomsCleared = 5;
    results.Rooms = 5;
    results.EnemiesKilled = 63;
    results.CashEarned = 75.9f;
    results.BioEarned = 1.1f;
    // 303.5 is 5 * 60 + 3.5, which shows as 5:03; the half second is cut like the fractions of
    // cash and bio.
    results.Seconds = 303.5;
    results.UpgradesTaken = 19;

    EXPECT_THAT(ResultRows(results),
                ElementsAre(ResultRow{"Rooms cleared", "5 / 5"}, ResultRow{"Enemies killed", "63"},
                            ResultRow{"Cash earned", "75"}, ResultRow{"Bio earned", "1"},
                            ResultRow{"Time", "5:03"}, ResultRow{"Upgrades taken", "19"}));
}

TEST(LevelResultsTest, ALossEndsWithWhatKilledThePlayer) {
    LevelResults results;
    results.Rooms = 5;
    results.Lost = true;
    results.KilledBy = "Grunt";

    const std::vector<ResultRow> rows = ResultRows(results);
    // A loss adds the killer as a seventh row after the six of a win.
    ASSERT_EQ(rows.size(), 7u);
    EXPECT_EQ(rows.front(), (ResultRow{"Rooms cleared", "0 / 5"}));
    EXPECT_EQ(rows.back(), (ResultRow{"Killed by", "Grunt"}));
}

struct KillerCase {
    std::string KilledBy;
    std::string Shown;
};

class KillerNameTest : public ::testing::TestWithParam<KillerCase> {};

TEST_P(KillerNameTest, ReadsAsThePlayerKnowsIt) {
    EXPECT_EQ(KillerName(GetParam().KilledBy), GetParam().Shown);
}

// A Hazard prefix moves to the end in lower case, so HazardBar reads Bar hazard. Hazard alone has
// nothing after the prefix and stays as it is.
INSTANTIATE_TEST_SUITE_P(Killers, KillerNameTest,
                         ::testing::Values(KillerCase{"Grunt", "Grunt"}, KillerCase{"Boss", "Boss"},
                                           KillerCase{"HazardBar", "Bar hazard"},
                                           KillerCase{"HazardLasers", "Lasers hazard"},
                                           KillerCase{"Hazard", "Hazard"}, KillerCase{"", "Unknown"}));

struct PlayTimeCase {
    double Seconds;
    std::string Shown;
};

class PlayTimeTest : public ::testing::TestWithParam<PlayTimeCase> {};

TEST_P(PlayTimeTest, IsMinutesAndTwoDigitSeconds) {
    EXPECT_EQ(PlayTime(GetParam().Seconds), GetParam().Shown);
}

// Minutes run on past the hour: 3725 is 62 * 60 + 5 and gives 62:05. Seconds are cut, 9.99 to
// 0:09, and a negative time shows as 0:00.
INSTANTIATE_TEST_SUITE_P(Times, PlayTimeTest,
                         ::testing::Values(PlayTimeCase{0.0, "0:00"}, PlayTimeCase{9.99, "0:09"},
                                           PlayTimeCase{60.0, "1:00"}, PlayTimeCase{245.7, "4:05"},
                                           PlayTimeCase{3725.0, "62:05"}, PlayTimeCase{-1.0, "0:00"}));

} // namespace
} // namespace roomfall

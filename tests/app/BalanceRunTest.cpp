/*
 * Tests how ReadRunReport turns a headless run's JSON report into a BalanceRun. Report builds a
 * complete report with a chosen result, and Prepared gives the run the amounts that stood in the
 * store before the menu. The tests vary the result, empty the list of levels or remove keys, and
 * check the figures or the exception that follows.
 */
#include "app/BalanceRun.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace roomfall {
namespace {

using nlohmann::json;

// A headless report's keys that a balance run reads, for one level that began with 50 cash and 8 bio
// in the store and shopped 20 cash and 5 bio away in the menu first.
json Report(json result) {
    // The outer seconds cover the whole run and the inner ones the level; they differ so that a
    // mix-up shows. The extra braces around the level make "levels" an array with one object in
    // it.
    return {{"seconds", 200.0},
            {"player", {{"gunTitle", "Flamegun"}}},
            {"levels",
             {{{"result", std::move(result)},
               {"seconds", 190.5},
               {"damageTaken", 64.0},
               {"rooms", {{"swarm", 2}, {"rest", 1}}},
               {"roomDamage", {{"swarm", 60.0}}},
               {"upgrades", {"GunAmmo", "DamageBoss"}},
               {"startCash", 30.0},
               {"startBio", 3.0},
               {"cash", 52.5},
               {"bio", 7.0},
               {"cause", "Grunt"}}}}};
}

// These amounts are set before the report is read, because the menu's spending is the difference
// between them and the level's start.
BalanceRun Prepared() {
    BalanceRun run;
    run.PreparedCash = 50.0;
    run.PreparedBio = 8.0;
    return run;
}

TEST(BalanceRunTest, ReadsTheLevelsFiguresAndWhatTheMenuAndTheLevelMovedInTheStore) {
    BalanceRun run = Prepared();
    ReadRunReport(Report("Lose"), run);

    EXPECT_EQ(run.Result, RunResult::Lose);
    EXPECT_DOUBLE_EQ(run.Seconds, 190.5) << "the level's time, not the run's with the menu";
    EXPECT_DOUBLE_EQ(run.DamageTaken, 64.0);
    EXPECT_EQ(run.Rooms, (std::map<std::string, int>{{"rest", 1}, {"swarm", 2}}));
    EXPECT_DOUBLE_EQ(run.RoomDamage.at("swarm"), 60.0);
    EXPECT_EQ(run.Upgrades, (std::vector<std::string>{"GunAmmo", "DamageBoss"}));
    // Spending is the prepared amount less the level's start: 50 - 30 = 20 cash and 8 - 3 = 5 bio.
    // Banking is the level's end less its start: 52.5 - 30 = 22.5 cash and 7 - 3 = 4 bio.
    EXPECT_DOUBLE_EQ(run.MenuSpentCash, 20.0);
    EXPECT_DOUBLE_EQ(run.MenuSpentBio, 5.0);
    EXPECT_DOUBLE_EQ(run.CashBanked, 22.5) << "from the level's start, after the shopping";
    EXPECT_DOUBLE_EQ(run.BioBanked, 4.0);
    EXPECT_EQ(run.Gun, "Flamegun");
    EXPECT_EQ(run.Cause, "Grunt");
}

TEST(BalanceRunTest, ALevelWithoutAResultOrNeverStartedIsASoftLock) {
    BalanceRun stopped = Prepared();
    // nullptr becomes a JSON null. The level did start, so its own time still counts.
    ReadRunReport(Report(nullptr), stopped);
    EXPECT_EQ(stopped.Result, RunResult::SoftLock);
    EXPECT_DOUBLE_EQ(stopped.Seconds, 190.5);

    json inMenu = Report("Win");
    // With no level entry there is no level time, so the run's total of 200 seconds is used.
    inMenu["levels"] = json::array();
    BalanceRun waiting = Prepared();
    ReadRunReport(inMenu, waiting);
    EXPECT_EQ(waiting.Result, RunResult::SoftLock);
    EXPECT_DOUBLE_EQ(waiting.Seconds, 200.0) << "the run's time in the menu";

    BalanceRun won = Prepared();
    ReadRunReport(Report("Win"), won);
    EXPECT_EQ(won.Result, RunResult::Win);
}

TEST(BalanceRunTest, AReportWithoutTheLevelsKeysCannotBeRead) {
    json old = Report("Win");
    // One missing key is enough to make the report unreadable; it is not taken as zero.
    old["levels"][0].erase("startCash");
    BalanceRun run = Prepared();

    EXPECT_THROW(ReadRunReport(old, run), json::exception);
    EXPECT_THROW(ReadRunReport(json::object(), run), json::exception);
}

} // namespace
} // namespace roomfall

/*
 * Turns a sweep's runs and level summaries into two CSV layouts and a Markdown report, written to
 * the stream the caller passes. Each writer builds a row as a list of text cells and hands it to
 * WriteCsvRow, which quotes through CsvField, or to WriteMarkdownRow, which fills in blanks.
 * Fractional figures pass through NumberText, so a median that no run counts for ends up as an
 * empty CSV field or a dash in Markdown. Headers and rows are built separately: a column added to
 * one must go in at the same place in the other.
 */
#include "app/BalanceTables.h"

#include "platform/math/NumberText.h"

#include <cmath>
#include <ostream>

namespace roomfall {

namespace {

// The separator goes in only once there is text before it, so "a" and "b" with '|' give "a|b" and
// an empty list gives an empty string.
std::string Joined(const std::vector<std::string>& names, char separator) {
    std::string text;
    for (const std::string& name : names) {
        if (!text.empty()) {
            text += separator;
        }
        text += name;
    }
    return text;
}

// Headers and rows both come through here, so a room kind's title that holds a comma is quoted in
// the header as well.
void WriteCsvRow(std::ostream& out, const std::vector<std::string>& fields) {
    for (std::size_t index = 0; index < fields.size(); ++index) {
        out << (index > 0 ? "," : "") << CsvField(fields[index]);
    }
    out << '\n';
}

// Takes a share from 0 to 1: 0.1234 becomes 12.34 and is written as "12.3 %".
std::string Percent(double share) {
    return NumberText(share * 100.0, 1) + " %";
}

void WriteMarkdownRow(std::ostream& out, const std::vector<std::string>& cells) {
    out << '|';
    // An empty cell is shown as a dash, which is how a NaN figure reads in the tables.
    for (const std::string& cell : cells) {
        out << ' ' << (cell.empty() ? "-" : cell) << " |";
    }
    out << '\n';
}

// Writes the titles and the delimiter row below them, which Markdown needs to see a table. The
// first column keeps the default alignment and the others are right-aligned for figures: three
// titles give "|---|---:|---:|".
void WriteMarkdownHeader(std::ostream& out, const std::vector<std::string>& titles) {
    WriteMarkdownRow(out, titles);
    out << '|';
    for (std::size_t index = 0; index < titles.size(); ++index) {
        out << (index == 0 ? "---|" : "---:|");
    }
    out << '\n';
}

} // namespace

// Text without a special character is returned as it is. Otherwise each inner quote is written
// twice and the whole is wrapped in quotes: a"b becomes "a""b".
std::string CsvField(const std::string& text) {
    if (text.find_first_of(",\"\r\n") == std::string::npos) {
        return text;
    }
    std::string quoted = "\"";
    for (char character : text) {
        quoted += character;
        if (character == '"') {
            quoted += '"';
        }
    }
    return quoted + '"';
}

// NaN stands for "no run counts", which is not the same as 0, so it is caught before rounding and
// leaves the field blank.
std::string NumberText(double value, int decimals) {
    if (std::isnan(value)) {
        return {};
    }
    return RoundedText(value, decimals);
}

// A row has 6 fixed fields, 2 for each room kind and 7 closing ones, so two room kinds make 17
// columns. The header below and the rows must keep the same order.
void WriteRunsCsv(std::ostream& out, const std::vector<BalanceRun>& runs,
                  const std::vector<std::string>& roomKinds) {
    std::vector<std::string> header{"level", "seed", "calibration", "result", "seconds", "damage_taken"};
    for (const std::string& kind : roomKinds) {
        header.push_back("rooms_" + kind);
        header.push_back("damage_" + kind);
    }
    header.insert(header.end(), {"upgrades", "cash_banked", "bio_banked", "menu_spent_cash", "menu_spent_bio",
                                 "gun", "cause"});
    WriteCsvRow(out, header);
    for (const BalanceRun& run : runs) {
        // A crashed run has no figures to trust, only the defaults of its struct. Its figures are
        // left blank so that they are not read as real zeros, while level, seed and result still
        // tell which run it was.
        const bool reported = run.Result != RunResult::Crash;
        auto figure = [reported](double value) { return reported ? NumberText(value) : std::string(); };
        std::vector<std::string> row{std::to_string(run.Level),   std::to_string(run.Seed),
                                     run.Calibration ? "1" : "0", RunResultName(run.Result),
                                     figure(run.Seconds),         figure(run.DamageTaken)};
        for (const std::string& kind : roomKinds) {
            const auto rooms = run.Rooms.find(kind);
            const auto damage = run.RoomDamage.find(kind);
            // A reported run that has no entry for a kind gets 0 rooms and 0 damage; only a
            // crashed run gets blanks here.
            row.push_back(reported ? std::to_string(rooms == run.Rooms.end() ? 0 : rooms->second) : "");
            row.push_back(figure(damage == run.RoomDamage.end() ? 0.0 : damage->second));
        }
        // Upgrades share one field, split by '|' and not by a comma, so the separator itself does
        // not force quoting.
        row.insert(row.end(), {Joined(run.Upgrades, '|'), figure(run.CashBanked), figure(run.BioBanked),
                               figure(run.MenuSpentCash), figure(run.MenuSpentBio), run.Gun, run.Cause});
        WriteCsvRow(out, row);
    }
}

// Shares are written as fractions with up to 4 decimals (1 win in 3 runs gives 0.3333) and times
// in seconds, unlike the percentages and minutes of the Markdown table.
void WriteSummaryCsv(std::ostream& out, const std::vector<LevelSummary>& levels,
                     const std::vector<std::string>& roomKinds) {
    std::vector<std::string> header{"level",    "runs",      "wins",    "win_rate",       "win_low",
                                    "win_high", "softlocks", "crashes", "median_seconds", "p90_seconds"};
    for (const std::string& kind : roomKinds) {
        header.push_back("median_damage_" + kind);
    }
    header.insert(header.end(), {"median_cash_banked", "median_bio_banked", "start_cash", "start_bio"});
    WriteCsvRow(out, header);
    for (const LevelSummary& level : levels) {
        std::vector<std::string> row{
            std::to_string(level.Level),          std::to_string(level.Runs),
            std::to_string(level.Wins),           NumberText(level.WinRate, 4),
            NumberText(level.WinInterval.Low, 4), NumberText(level.WinInterval.High, 4),
            std::to_string(level.SoftLocks),      std::to_string(level.Crashes),
            NumberText(level.MedianSeconds, 1),   NumberText(level.P90Seconds, 1)};
        for (const std::string& kind : roomKinds) {
            // at() throws std::out_of_range for a kind the summary lacks, so the levels must have
            // been summed up with the same roomKinds as are passed here. A kind no run entered is
            // present as NaN and gives an empty field.
            row.push_back(NumberText(level.MedianRoomDamage.at(kind), 1));
        }
        row.insert(row.end(), {NumberText(level.Banked.Cash, 1), NumberText(level.Banked.Bio, 1),
                               NumberText(level.StartCash, 1), NumberText(level.StartBio, 1)});
        WriteCsvRow(out, row);
    }
}

// Writes two tables, since one column per room kind would make the first too wide to read. Start
// amounts come before banked ones here, the reverse of the CSV's order.
void WriteSummaryMarkdown(std::ostream& out, const std::vector<LevelSummary>& levels,
                          const std::vector<std::string>& roomKinds) {
    WriteMarkdownHeader(out,
                        {"Level", "Runs", "Wins", "Win rate", "95 % interval", "Soft-locks", "Crashes",
                         "Median min", "p90 min", "Start cash", "Start bio", "Banked cash", "Banked bio"});
    for (const LevelSummary& level : levels) {
        WriteMarkdownRow(out,
                         {std::to_string(level.Level), std::to_string(level.Runs), std::to_string(level.Wins),
                          Percent(level.WinRate),
                          Percent(level.WinInterval.Low) + " – " + Percent(level.WinInterval.High),
                          std::to_string(level.SoftLocks), std::to_string(level.Crashes),
                          NumberText(level.MedianSeconds / 60.0, 1), NumberText(level.P90Seconds / 60.0, 1),
                          NumberText(level.StartCash, 1), NumberText(level.StartBio, 1),
                          NumberText(level.Banked.Cash, 1), NumberText(level.Banked.Bio, 1)});
    }
    // The blank lines end the first table and set this sentence apart from the second one.
    out << "\nMedian damage taken per room kind (runs that entered one):\n\n";
    std::vector<std::string> titles{"Level"};
    titles.insert(titles.end(), roomKinds.begin(), roomKinds.end());
    WriteMarkdownHeader(out, titles);
    for (const LevelSummary& level : levels) {
        std::vector<std::string> cells{std::to_string(level.Level)};
        for (const std::string& kind : roomKinds) {
            cells.push_back(NumberText(level.MedianRoomDamage.at(kind), 1));
        }
        WriteMarkdownRow(out, cells);
    }
}

} // namespace roomfall

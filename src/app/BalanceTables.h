#pragma once

#include "app/BalanceRun.h"
#include "app/BalanceSummary.h"

#include <iosfwd>
#include <string>
#include <vector>

namespace roomfall {

// The balance sweep's outputs as text. `roomKinds` are the titles of the content's room kinds,
// one pair of columns each.

// runs.csv: one row per run.
void WriteRunsCsv(std::ostream& out, const std::vector<BalanceRun>& runs,
                  const std::vector<std::string>& roomKinds);
// summary.csv: one row per swept level.
void WriteSummaryCsv(std::ostream& out, const std::vector<LevelSummary>& levels,
                     const std::vector<std::string>& roomKinds);
// The summary as Markdown tables for a terminal and a README: the levels, then the median damage
// taken per room kind.
void WriteSummaryMarkdown(std::ostream& out, const std::vector<LevelSummary>& levels,
                          const std::vector<std::string>& roomKinds);

// The field as CSV writes it: in double quotes, with quotes doubled, when it holds a comma, a quote
// or a line break.
std::string CsvField(const std::string& text);
// A number with at most `decimals` decimals and no trailing zeros; empty for NaN.
std::string NumberText(double value, int decimals = 3);

} // namespace roomfall

#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace roomfall {

// `roomfall balance`: plays autopilot runs of a range of levels, each run one level long and its own
// child process of this program, and writes what came of them (see BalanceOptions.h for the flags):
// runs.csv, summary.csv and balance.png in the out folder, the summary as Markdown tables on `out`,
// the progress on `err` (redrawn in place when `terminal`). Each run starts from a store prepared as a
// player who has won the levels below would have it: the level counters of that level, and the cash and
// bio a winner of each lower level banks (the median over its won runs); so the levels are played in
// order, and levels below the first swept one are played first in a short calibration batch. A run
// whose level neither ends nor is lost by the time limit is a soft-lock, a run whose process fails a
// crash; each is kept with its input, its prepared store and the command that replays it.
// Returns 2 for a usage error, 1 when a run soft-locked or crashed or the outputs cannot be written,
// else 0.
int RunBalanceCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                      bool terminal);

} // namespace roomfall

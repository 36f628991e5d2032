#pragma once

#include <iosfwd>

namespace roomfall {

struct HeadlessOptions;

// Plays the level scene with no window: frames of exactly 1/40 s of simulated time, feeding the
// input script, until the given levels have ended (each with its end screen up) or one is lost, or
// the given seconds per level have passed; then writes the run's report. Returns the process exit
// code.
int RunHeadless(const HeadlessOptions& options, std::ostream& out, std::ostream& err);

} // namespace roomfall

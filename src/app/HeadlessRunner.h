#pragma once

#include <iosfwd>

namespace roomfall {

struct HeadlessOptions;

// Plays the level scene with no window: frames of exactly 1/40 s of simulated time until the
// given seconds have passed or the run has ended and its end screen is up, feeding the input
// script, then writes the run's report. Returns the process exit code.
int RunHeadless(const HeadlessOptions& options, std::ostream& out, std::ostream& err);

} // namespace roomfall

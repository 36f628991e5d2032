#pragma once

#include <iosfwd>

namespace roomfall {

struct HeadlessOptions;

// Plays the level scene exactly as a headless run does (frames of 1/40 s of simulated time for
// the given seconds, the same input script handling), renders its last frame off screen in a
// hidden window and writes it to the screenshot path as a PNG of the window size asked for
// (540 x 960 by default), on a game screen of that window's shape: the picture a window of that
// size shows, without the bars of a window longer than 21:9. The run goes on to the full seconds
// even when it has ended earlier. Returns the exit code.
int RunScreenshot(const HeadlessOptions& options, std::ostream& out, std::ostream& err);

} // namespace roomfall

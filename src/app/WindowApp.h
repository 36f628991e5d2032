#pragma once

#include <iosfwd>

namespace roomfall {

struct HeadlessOptions;

// Plays the game in a window: the level scene's frame loop capped at 40 frames a second (each
// frame sleeps out the rest of its 1/40 s; real deltas are held to at most 0.1 s), the pointer
// fed by the mouse or the first finger, the picture letterboxed into the window. Escape pauses
// and resumes, F3 shows the frame overlay; closing the window ends the run. Returns the exit code.
int RunWindow(const HeadlessOptions& options, std::ostream& out, std::ostream& err);

} // namespace roomfall

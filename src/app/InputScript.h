#pragma once

#include "platform/input/InputEvent.h"

#include <cstddef>
#include <filesystem>
#include <istream>
#include <stdexcept>
#include <string>
#include <vector>

namespace roomfall {

// Headless input scripts: a text file with one event per line, fields separated by white space,
// '#' starting a comment that runs to the end of the line, blank lines ignored:
//
//   # seconds  event  arguments
//   0.0   down  270 480      # pointer down at screen pixel (x, y)
//   0.5   move  270 580
//   1.0   press Start        # press the named control (a button's object name, one word)
//   1.5   tap   480 900      # another finger taps at (x, y) while the pointer drags on
//   2.0   up
//
// Times are simulated seconds from the start of the run, finite, not negative and never going
// backwards. Positions are in the game's screen pixels (540 x 960, origin bottom-left, y up,
// edges included). Event names are lower case. The pointer must be down for move and up, and up
// for down; taps and presses do not depend on the pointer.
//
// A line holds at most MaxInputLineBytes bytes and a script at most MaxInputScriptBytes, so that
// a stream without end (a device, a runaway recording) is refused before it fills the memory.

inline constexpr std::size_t MaxInputLineBytes = 4096;
// A little over two hours of dragging at one move a frame.
inline constexpr std::size_t MaxInputScriptBytes = 8u << 20;

// A script that cannot be played; the message names the source, the line and the problem,
// as "name:line: problem".
class InputScriptError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The events of a script in file order. sourceName is used in error messages.
std::vector<InputEvent> ParseInputScript(std::istream& input, const std::string& sourceName);

// Reads and parses the script file at path; a file that cannot be read is an InputScriptError.
std::vector<InputEvent> LoadInputScript(const std::filesystem::path& path);

// The script line of an event at its time, without the line's end: the time and the positions
// in the shortest text that reads back as exactly the same number, so that a parsed line gives
// back the very same event (its Line aside).
std::string InputScriptLine(const InputEvent& event);

} // namespace roomfall

#pragma once

#include "platform/input/InputEvent.h"

#include <filesystem>
#include <fstream>

namespace roomfall {

// Writes the input a run is fed as an input script (see InputScript.h), whatever its source:
// the autopilot, a script, or the window's real pointer. Each event is stamped with the run time
// of the frame it was fed before, so that playing the script back feeds it before that same
// frame. Pointer moves while the pointer is up (a hovering mouse) cannot be written and are left
// out; the window does not feed them while it records.
class InputRecorder {
public:
    // Throws std::runtime_error naming the file when it cannot be written.
    explicit InputRecorder(const std::filesystem::path& path);

    // The run time of the frame about to be fed.
    void SetTime(double runSeconds) { _time = runSeconds; }
    void Record(const InputEvent& event);

private:
    std::filesystem::path _path;
    std::ofstream _file;
    double _time = 0.0;
    bool _down = false;
};

} // namespace roomfall

/*
 * Writes each event of a run as one script line, stamped with the time last set by SetTime, so
 * SetTime must come before the events of its frame.
 */
#include "app/InputRecorder.h"

#include "app/InputScript.h"

#include <stdexcept>

namespace roomfall {

InputRecorder::InputRecorder(const std::filesystem::path& path) : _path(path), _file(path) {
    _file << "# seconds  event  arguments: the input of a roomfall run\n";
    // A failed open leaves the stream failed, so this one check covers it too.
    if (!_file) {
        throw std::runtime_error("cannot write the input recording " + path.string());
    }
}

void InputRecorder::Record(const InputEvent& event) {
    switch (event.Type) {
    case InputEvent::Kind::Down:
        _down = true;
        break;
    case InputEvent::Kind::Move:
        // The script parser refuses a move without a preceding down, so writing one would make the
        // recording unreadable.
        if (!_down) {
            return;
        }
        break;
    case InputEvent::Kind::Up:
        _down = false;
        break;
    case InputEvent::Kind::Tap:
    case InputEvent::Kind::Press:
        break;
    }
    InputEvent stamped = event;
    stamped.Time = _time;
    // Written through at once: a window closed by force or a crash keeps what was played.
    _file << InputScriptLine(stamped) << '\n' << std::flush;
    if (!_file) {
        throw std::runtime_error("cannot write the input recording " + _path.string());
    }
}

} // namespace roomfall

/*
 * Reads input scripts into events and writes events back as script lines. ParseInputScript cuts
 * the stream into lines of bounded length and hands each to a ScriptParser, which splits it into
 * fields, builds the event and checks it against the lines before it. The parser carries the last
 * time and the state of the pointer from line to line, so lines must be given in order. The first
 * fault throws InputScriptError with the source name and line, and no events are returned.
 */
#include "app/InputScript.h"

#include "platform/input/ScreenSpace.h"
#include "platform/math/NumberText.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <optional>
#include <string_view>

namespace roomfall {
namespace {

// Holds '\r' so that scripts with Windows line ends parse the same; '\n' is absent because getline
// has already removed it.
constexpr std::string_view Whitespace = " \t\r\v\f";

// The views point into the caller's text, so whatever must outlast the line has to be copied. A
// '#' anywhere starts a comment, and a blank or comment-only line gives no fields.
std::vector<std::string_view> SplitFields(std::string_view line) {
    line = line.substr(0, line.find('#'));
    std::vector<std::string_view> fields;
    std::size_t start = line.find_first_not_of(Whitespace);
    while (start != std::string_view::npos) {
        const std::size_t end = line.find_first_of(Whitespace, start);
        // For the last field `end` is npos: the length is then huge and substr cuts it to what is
        // left, and the next search from npos finds nothing, which ends the loop.
        fields.push_back(line.substr(start, end - start));
        start = line.find_first_not_of(Whitespace, end);
    }
    return fields;
}

// Appended piece by piece: concatenating with literals trips a false -Wrestrict in GCC 12 at -O3.
std::string Quoted(std::string_view text) {
    std::string quoted;
    quoted.reserve(text.size() + 2);
    quoted.append(1, '\'').append(text).append(1, '\'');
    return quoted;
}

// Reads one script line at a time and keeps what the next line is checked against.
class ScriptParser {
public:
    explicit ScriptParser(const std::string& sourceName) : _sourceName(sourceName) {}

    void ParseLine(std::string_view text, int line) {
        _line = line;
        const std::vector<std::string_view> fields = SplitFields(text);
        if (fields.empty()) {
            return;
        }
        InputEvent event;
        event.Line = line;
        // The time is read before the field count is checked, so a lone bad word is reported as a
        // bad time and a lone good time as a missing event.
        event.Time = ParseTime(fields[0]);
        if (fields.size() < 2) {
            Fail("missing event after the time");
        }
        const std::string_view name = fields[1];
        const std::vector<std::string_view> arguments(fields.begin() + 2, fields.end());
        if (name == "down" || name == "move") {
            event.Type = name == "down" ? InputEvent::Kind::Down : InputEvent::Kind::Move;
            // Must come before the arguments are indexed: it throws unless there are exactly two.
            ExpectArguments(name, arguments, 2, "x y");
            event.Position = ParsePosition(arguments[0], arguments[1]);
        } else if (name == "up") {
            event.Type = InputEvent::Kind::Up;
            ExpectArguments(name, arguments, 0, "no arguments");
        } else if (name == "tap") {
            event.Type = InputEvent::Kind::Tap;
            ExpectArguments(name, arguments, 2, "x y");
            event.Position = ParsePosition(arguments[0], arguments[1]);
        } else if (name == "press") {
            event.Type = InputEvent::Kind::Press;
            ExpectArguments(name, arguments, 1, "a control name");
            event.Control = std::string(arguments[0]);
        } else {
            Fail("unknown event " + Quoted(name) + " (expected down, move, up, tap or press)");
        }
        // Runs once the event is complete, as it needs the type and the line.
        TrackPointer(event);
        _previousTime = event.Time;
        // A copy, because the field points into the line buffer that the next line overwrites.
        _previousTimeField = std::string(fields[0]);
        _events.push_back(std::move(event));
    }

    // Empties the parser, so call it once, after the last line.
    std::vector<InputEvent> TakeEvents() { return std::move(_events); }

    // Public and with its own line number for faults found while reading, before ParseLine has
    // been told of that line.
    [[noreturn]] void Fail(int line, const std::string& problem) const {
        throw InputScriptError(_sourceName + ":" + std::to_string(line) + ": " + problem);
    }

private:
    [[noreturn]] void Fail(const std::string& problem) const { Fail(_line, problem); }

    double ParseNumber(std::string_view field, const std::string& what) const {
        double value = 0.0;
        const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value);
        // Text such as "1e999" has the form of a number but does not fit a double, so it gets its
        // own message.
        if (error == std::errc::result_out_of_range) {
            Fail(what + " " + Quoted(field) + " is not a finite number");
        }
        // The end must be reached too: "12px" parses as 12 and stops at the 'p'.
        if (error != std::errc() || end != field.data() + field.size()) {
            Fail(what + " " + Quoted(field) + " is not a number");
        }
        // from_chars accepts "inf" and "nan" without an error, so they are caught here.
        if (!std::isfinite(value)) {
            Fail(what + " " + Quoted(field) + " is not a finite number");
        }
        return value;
    }

    double ParseTime(std::string_view field) const {
        const double time = ParseNumber(field, "time");
        if (time < 0.0) {
            Fail("time " + Quoted(field) + " is negative");
        }
        // Equal times are allowed, so several events can share one moment. The previous time
        // starts at 0, which no accepted first time can be below.
        if (time < _previousTime) {
            Fail("time " + Quoted(field) + " goes back before the previous event's time " +
                 Quoted(_previousTimeField));
        }
        return time;
    }

    glm::vec2 ParsePosition(std::string_view xField, std::string_view yField) const {
        // Narrowed to float before the screen check, so the value tested is the one the event will
        // carry.
        const glm::vec2 position(static_cast<float>(ParseNumber(xField, "x")),
                                 static_cast<float>(ParseNumber(yField, "y")));
        if (!IsOnScreen(position)) {
            Fail("position (" + std::string(xField) + ", " + std::string(yField) + ") is outside the " +
                 ShortestText(ScreenWidth) + " x " + ShortestText(ScreenHeight) + " screen");
        }
        return position;
    }

    void ExpectArguments(std::string_view name, const std::vector<std::string_view>& arguments,
                         std::size_t count, const std::string& usage) const {
        if (arguments.size() < count) {
            Fail("missing argument: " + std::string(name) + " takes " + usage);
        }
        if (arguments.size() > count) {
            Fail("extra argument " + Quoted(arguments[count]) + ": " + std::string(name) + " takes " + usage);
        }
    }

    // Keeps the order down, any number of moves, up. For "down, move, up, move" the last line
    // fails, because up has cleared `_downLine`. Taps and presses are accepted in either state and
    // do not change it, and a script may end with the pointer still down.
    void TrackPointer(const InputEvent& event) {
        switch (event.Type) {
        case InputEvent::Kind::Down:
            if (_downLine) {
                Fail("down while the pointer is already down (since line " + std::to_string(*_downLine) +
                     ")");
            }
            _downLine = event.Line;
            break;
        case InputEvent::Kind::Move:
        case InputEvent::Kind::Up:
            if (!_downLine) {
                Fail(std::string(event.Type == InputEvent::Kind::Move ? "move" : "up") +
                     " without a preceding down");
            }
            if (event.Type == InputEvent::Kind::Up) {
                _downLine.reset();
            }
            break;
        case InputEvent::Kind::Tap:
        case InputEvent::Kind::Press:
            break;
        }
    }

    // A reference: the string given to the constructor must outlive the parser.
    const std::string& _sourceName;
    int _line = 0;
    double _previousTime = 0.0;
    std::string _previousTimeField;
    std::optional<int> _downLine;
    std::vector<InputEvent> _events;
};

} // namespace

std::vector<InputEvent> ParseInputScript(std::istream& input, const std::string& sourceName) {
    ScriptParser parser(sourceName);
    // Room for the longest line allowed and the terminator that getline writes after it.
    std::string buffer(MaxInputLineBytes + 1, '\0');
    std::size_t scriptBytes = 0;
    for (int line = 1;; ++line) {
        input.getline(buffer.data(), static_cast<std::streamsize>(buffer.size()));
        const auto read = static_cast<std::size_t>(input.gcount());
        // getline fails without reaching the end only when the buffer fills before a line end. A
        // line of exactly MaxInputLineBytes still passes; one byte more does not.
        if (input.fail() && !input.eof()) {
            parser.Fail(line, "line is longer than " + std::to_string(MaxInputLineBytes) + " bytes");
        }
        // An empty line counts 1 for its terminator, so 0 at the end means nothing was left.
        // "a\nb" reads 2, then 1, then 0; "a\n" reads 2, then 0, with no extra empty line.
        if (read == 0 && input.eof()) {
            break;
        }
        // Line ends count towards the limit, and so do comments and blank lines.
        scriptBytes += read;
        if (scriptBytes > MaxInputScriptBytes) {
            parser.Fail(line, "the script is longer than " + std::to_string(MaxInputScriptBytes) + " bytes");
        }
        // The line's end was read along with it unless the input ended first.
        const std::size_t length = input.eof() ? read : read - 1;
        parser.ParseLine(std::string_view(buffer.data(), length), line);
    }
    return parser.TakeEvents();
}

// Gives the line without a line end, in the form ParseLine reads: time, event name, arguments. The
// event's own Line is not written.
std::string InputScriptLine(const InputEvent& event) {
    std::string line = ExactText(event.Time);
    switch (event.Type) {
    case InputEvent::Kind::Down:
    case InputEvent::Kind::Move:
    case InputEvent::Kind::Tap:
        // A float's value is a double's, whose shortest text reads back as that float exactly.
        line.append(event.Type == InputEvent::Kind::Down   ? " down "
                    : event.Type == InputEvent::Kind::Move ? " move "
                                                           : " tap ")
            .append(ExactText(static_cast<double>(event.Position.x)))
            .append(1, ' ')
            .append(ExactText(static_cast<double>(event.Position.y)));
        break;
    case InputEvent::Kind::Up:
        line.append(" up");
        break;
    case InputEvent::Kind::Press:
        line.append(" press ").append(event.Control);
        break;
    }
    return line;
}

std::vector<InputEvent> LoadInputScript(const std::filesystem::path& path) {
    std::ifstream file(path);
    // Some platforms open a directory as a stream without complaint and fail only on reading, so
    // that case is tested by itself.
    if (!file || std::filesystem::is_directory(path)) {
        throw InputScriptError("cannot open input script " + path.string());
    }
    return ParseInputScript(file, path.string());
}

} // namespace roomfall

/*
 * Feeds text scripts of timed pointer and button events to the parser and checks either the events
 * it returns or the error it throws. Two tables drive the parameterized tests, and both go through
 * Parse, which reads from a string under a fixed source name, so that errors can be matched as
 * source, line and problem. The size limits are tested with generated input at the bound and past
 * it, and file loading with a fixture that uses one temporary path per test. The last test closes
 * the loop: events written out as lines must parse back to equal events.
 */
#include "app/InputScript.h"

#include <filesystem>
#include <fstream>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sstream>

namespace roomfall {
namespace {

using Kind = InputEvent::Kind;
using testing::HasSubstr;

// The source name given here is what stands before the line number in an error, so the Location
// strings of the malformed cases and the messages in the limit tests depend on it.
std::vector<InputEvent> Parse(const std::string& text) {
    std::istringstream input(text);
    return ParseInputScript(input, "run.input");
}

// What one parsed event must hold. Kinds without a position expect {0, 0} and kinds without a
// control expect an empty string, so values carried over from an earlier event are caught too.
// Line counts from 1 and includes comment and blank lines.
struct ExpectedEvent {
    double Time;
    Kind Type;
    glm::vec2 Position;
    std::string Control;
    int Line;
};

struct ValidCase {
    std::string Name;
    std::string Text;
    std::vector<ExpectedEvent> Events;
};

// GoogleTest finds this through argument-dependent lookup and prints the name in place of a dump
// of the struct, so it has to stay in the namespace of its type.
void PrintTo(const ValidCase& c, std::ostream* out) {
    *out << c.Name;
}

// A # starts a comment even inside a word: "up#released" reads as up, and "#0 down 1 1" gives no
// event. In EveryKind the tap at 1.5 comes while the pointer put down at 0.0 is still held, and
// the up at 2.0 is accepted, so a tap leaves the held pointer alone. Times may repeat, and equal
// ones stay in file order. The edges belong to the screen: x runs from 0 to 540 and y from 0 to
// 960, both ends included.
const ValidCase ValidCases[] = {
    {"EveryKind",
     "# seconds  event  arguments\n"
     "0.0   down  270 480      # pointer down\n"
     "0.5   move  270 580\n"
     "1.0   press Start        # the start button\n"
     "1.5   tap   480 900      # a second finger\n"
     "2.0   up\n",
     {{0.0, Kind::Down, {270, 480}, "", 2},
      {0.5, Kind::Move, {270, 580}, "", 3},
      {1.0, Kind::Press, {0, 0}, "Start", 4},
      {1.5, Kind::Tap, {480, 900}, "", 5},
      {2.0, Kind::Up, {0, 0}, "", 6}}},
    {"Empty", "", {}},
    {"OnlyCommentsAndBlankLines", "# nothing\n\n   \t\n#0 down 1 1\n", {}},
    {"TabsCarriageReturnsAndNoFinalNewline",
     "\t0\tdown\t1\t2\r\n1e-1 up#released\r\n  3  press  Pause",
     {{0.0, Kind::Down, {1, 2}, "", 1},
      {0.1, Kind::Up, {0, 0}, "", 2},
      {3.0, Kind::Press, {0, 0}, "Pause", 3}}},
    {"EqualTimesKeepFileOrder",
     "1 press A\n1 down 5 5\n1 up\n1 press B\n",
     {{1, Kind::Press, {0, 0}, "A", 1},
      {1, Kind::Down, {5, 5}, "", 2},
      {1, Kind::Up, {0, 0}, "", 3},
      {1, Kind::Press, {0, 0}, "B", 4}}},
    {"ScreenEdgesAreOnTheScreen",
     "0 down 0 0\n0.25 move 540 960\n0.5 move 12.75 959.5\n0.5 up\n",
     {{0, Kind::Down, {0, 0}, "", 1},
      {0.25, Kind::Move, {540, 960}, "", 2},
      {0.5, Kind::Move, {12.75f, 959.5f}, "", 3},
      {0.5, Kind::Up, {0, 0}, "", 4}}},
    {"PressNeedsNoPointer", "0 press Start\n", {{0, Kind::Press, {0, 0}, "Start", 1}}},
    {"TapNeedsNoPointer", "0 tap 12 34\n", {{0, Kind::Tap, {12, 34}, "", 1}}},
};

class InputScriptValid : public testing::TestWithParam<ValidCase> {};

TEST_P(InputScriptValid, ReturnsTheEventsInFileOrder) {
    const ValidCase& c = GetParam();
    const std::vector<InputEvent> events = Parse(c.Text);
    // An ASSERT, because the loop below indexes both lists with the same i and would run past the
    // shorter one.
    ASSERT_EQ(events.size(), c.Events.size());
    for (std::size_t i = 0; i < events.size(); ++i) {
        SCOPED_TRACE("event " + std::to_string(i));
        EXPECT_DOUBLE_EQ(events[i].Time, c.Events[i].Time);
        EXPECT_EQ(events[i].Type, c.Events[i].Type);
        EXPECT_EQ(events[i].Position, c.Events[i].Position);
        EXPECT_EQ(events[i].Control, c.Events[i].Control);
        EXPECT_EQ(events[i].Line, c.Events[i].Line);
    }
}

// The case name becomes part of the test name, so it must be unique in its table and made of
// letters and digits.
INSTANTIATE_TEST_SUITE_P(Cases, InputScriptValid, testing::ValuesIn(ValidCases),
                         [](const testing::TestParamInfo<ValidCase>& info) { return info.param.Name; });

struct MalformedCase {
    std::string Name;
    std::string Text;
    std::string Location;
    std::string Problem;
};

void PrintTo(const MalformedCase& c, std::ostream* out) {
    *out << c.Name;
}

const MalformedCase MalformedCases[] = {
    {"UnknownEvent", "0 jump 1 1\n", "run.input:1:", "unknown event 'jump'"},
    {"EventNamesAreLowerCase", "0 DOWN 1 1\n", "run.input:1:", "unknown event 'DOWN'"},
    {"MissingEvent", "0.5\n", "run.input:1:", "missing event"},
    {"DownMissingY", "0 down 10\n", "run.input:1:", "missing argument: down takes x y"},
    {"MoveMissingBoth", "0 down 1 1\n1 move\n", "run.input:2:", "missing argument: move takes x y"},
    {"DownExtraArgument", "0 down 10 20 30\n", "run.input:1:", "extra argument '30'"},
    {"UpExtraArgument", "0 down 1 1\n1 up now\n",
     "run.input:2:", "extra argument 'now': up takes no arguments"},
    {"TapMissingY", "0 tap 10\n", "run.input:1:", "missing argument: tap takes x y"},
    {"TapOffTheScreen", "0 tap 600 10\n", "run.input:1:", "position (600, 10) is outside"},
    {"PressMissingControl", "0 press\n", "run.input:1:", "missing argument: press takes a control name"},
    {"PressExtraWord", "0 press Start Now\n", "run.input:1:", "extra argument 'Now'"},
    {"TimeNotANumber", "soon down 1 1\n", "run.input:1:", "time 'soon' is not a number"},
    {"TimeWithUnit", "1s down 1 1\n", "run.input:1:", "time '1s' is not a number"},
    {"NegativeTime", "-1 down 1 1\n", "run.input:1:", "time '-1' is negative"},
    {"NaNTime", "nan down 1 1\n", "run.input:1:", "time 'nan' is not a finite number"},
    {"InfiniteTime", "inf press Start\n", "run.input:1:", "time 'inf' is not a finite number"},
    {"OverflowingTime", "1e999 press Start\n", "run.input:1:", "time '1e999' is not a finite number"},
    {"TimeGoesBackwards", "1 down 1 1\n0.5 up\n",
     "run.input:2:", "time '0.5' goes back before the previous event's time '1'"},
    {"XNotANumber", "0 down left 10\n", "run.input:1:", "x 'left' is not a number"},
    {"YNotFinite", "0 down 10 nan\n", "run.input:1:", "y 'nan' is not a finite number"},
    {"XBeyondTheRightEdge", "0 down 541 10\n",
     "run.input:1:", "position (541, 10) is outside the 540 x 960 screen"},
    {"YBelowTheBottom", "0 down 10 -1\n", "run.input:1:", "position (10, -1) is outside"},
    {"MoveOffTheTop", "0 down 10 10\n1 move 10 960.5\n", "run.input:2:", "position (10, 960.5) is outside"},
    {"MoveWithoutDown", "0 move 1 1\n", "run.input:1:", "move without a preceding down"},
    {"UpWithoutDown", "0 up\n", "run.input:1:", "up without a preceding down"},
    {"UpTwice", "0 down 1 1\n1 up\n2 up\n", "run.input:3:", "up without a preceding down"},
    {"DownWhileDown", "0 down 1 1\n1 move 2 2\n2 down 3 3\n",
     "run.input:3:", "down while the pointer is already down (since line 1)"},
    {"LineNumbersCountCommentsAndBlankLines", "# header\n\n0 down 1 1\n   # note\n1 wave\n",
     "run.input:5:", "unknown event 'wave'"},
};

class InputScriptMalformed : public testing::TestWithParam<MalformedCase> {};

// FAIL handles a script that parses after all. An exception of another type passes this catch by,
// and GoogleTest reports it as a failure of the test.
TEST_P(InputScriptMalformed, NamesTheSourceTheLineAndTheProblem) {
    const MalformedCase& c = GetParam();
    try {
        Parse(c.Text);
        FAIL() << "no error for: " << c.Text;
    } catch (const InputScriptError& error) {
        const std::string message = error.what();
        // With position 0, rfind can match only at the very start, so this is a starts-with check;
        // the message must open with the location and a space.
        EXPECT_EQ(message.rfind(c.Location + " ", 0), 0u) << message;
        EXPECT_THAT(message, HasSubstr(c.Problem));
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, InputScriptMalformed, testing::ValuesIn(MalformedCases),
                         [](const testing::TestParamInfo<MalformedCase>& info) { return info.param.Name; });

// A line of exactly `bytes` bytes (its end not counted) that presses Start.
std::string PressLineOf(std::size_t bytes) {
    // The prefix is 15 bytes long and its # turns the padding into a comment, so a line of 15
    // bytes or more still holds one press. A smaller size would cut into the prefix.
    std::string line = "0 press Start #";
    line.resize(bytes, 'x');
    return line + "\n";
}

// The line end is not counted: 4096 bytes pass with a newline and also when the input simply stops
// there, and 4097 fail. The long line is put second so that the reported number is not just that
// of the first line.
TEST(InputScriptLimits, ALineMayBeAsLongAsTheLimitAndNoLonger) {
    EXPECT_EQ(Parse(PressLineOf(MaxInputLineBytes)).size(), 1u);
    EXPECT_EQ(Parse(PressLineOf(MaxInputLineBytes).substr(0, MaxInputLineBytes)).size(), 1u)
        << "without its line end";
    EXPECT_THAT([] { Parse("0 press Start\n" + PressLineOf(MaxInputLineBytes + 1)); },
                testing::ThrowsMessage<InputScriptError>(
                    testing::StartsWith("run.input:2: line is longer than 4096 bytes")));
    // Zero bytes with no newline form a single line of three times the limit. The length error has
    // to win over any complaint about the contents.
    EXPECT_THAT([] { Parse(std::string(MaxInputLineBytes * 3, '\0')); },
                testing::ThrowsMessage<InputScriptError>(
                    testing::StartsWith("run.input:1: line is longer than 4096 bytes")));
}

TEST(InputScriptLimits, AScriptLongerThanTheLimitIsRefusedAtTheLineThatCrossesIt) {
    const std::string line = PressLineOf(1023);
    const std::size_t linesAllowed = MaxInputScriptBytes / line.size();
    std::string script;
    for (std::size_t count = 0; count < linesAllowed; ++count) {
        script += line;
    }
    EXPECT_EQ(Parse(script).size(), linesAllowed);
    script += line;
    EXPECT_THAT([&] { Parse(script); }, testing::ThrowsMessage<InputScriptError>(testing::StartsWith(
                                            "run.input:" + std::to_string(linesAllowed + 1) +
                                            ": the script is longer than 8388608 bytes")));
}

// This device yields zero bytes without end and without a newline. Loading can return only if the
// line limit is applied while reading, not after a whole line or file has been collected.
TEST(InputScriptLimits, AStreamWithoutEndIsRefusedAtItsFirstLine) {
    EXPECT_THAT([] { LoadInputScript("/dev/zero"); },
                testing::ThrowsMessage<InputScriptError>(
                    testing::StartsWith("/dev/zero:1: line is longer than 4096 bytes")));
}

class InputScriptFile : public testing::Test {
protected:
    // Removing a path that does not exist just returns false, so a test that never writes its file
    // needs no special case.
    void TearDown() override { std::filesystem::remove(_path); }

    void Write(const std::string& text) {
        // The stream closes when this function returns, which flushes the text before the test
        // loads the file.
        std::ofstream file(_path);
        file << text;
    }

    // Set while the fixture is constructed, when the current test is already known. Naming the
    // file after the test keeps tests of this fixture apart when they run in parallel processes.
    const std::filesystem::path _path =
        std::filesystem::path(testing::TempDir()) /
        (std::string(testing::UnitTest::GetInstance()->current_test_info()->name()) + ".input");
};

TEST_F(InputScriptFile, LoadsTheEventsOfAFile) {
    Write("0 down 270 480\n0.5 up\n");
    const std::vector<InputEvent> events = LoadInputScript(_path);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].Type, Kind::Down);
    EXPECT_EQ(events[1].Type, Kind::Up);
}

TEST_F(InputScriptFile, ErrorsNameTheFile) {
    Write("0 down 270 480\n0.5 hop\n");
    EXPECT_THAT([this] { LoadInputScript(_path); }, testing::ThrowsMessage<InputScriptError>(HasSubstr(
                                                        _path.string() + ":2: unknown event 'hop'")));
}

TEST_F(InputScriptFile, MissingFileIsAnError) {
    EXPECT_THAT([this] { LoadInputScript(_path); }, testing::ThrowsMessage<InputScriptError>(HasSubstr(
                                                        "cannot open input script " + _path.string())));
    // A folder can open as a stream on some platforms and fail only when read, so it must raise an
    // error and not pass as an empty script.
    EXPECT_THROW(LoadInputScript(testing::TempDir()), InputScriptError);
}

} // namespace
} // namespace roomfall

namespace roomfall {
namespace {

InputEvent Event(double time, Kind type, glm::vec2 position = {}, std::string control = {}) {
    InputEvent event;
    event.Time = time;
    event.Type = type;
    event.Position = position;
    event.Control = std::move(control);
    return event;
}

// The lines are parsed as one script, so the list itself has to be valid: times do not fall, and
// the moves and the up come after the down. As an example of what is at stake, 3.0 * (1.0 / 40.0)
// is 0.07500000000000001 as a double, so a line that said 0.075 would read back as a different
// time.
TEST(InputScriptLine, ReadsBackAsTheVeryEventItWasWrittenFrom) {
    // Frame times that no short decimal holds exactly, and window pixels mapped to fractions.
    const std::vector<InputEvent> events{
        Event(0.0, Kind::Press, {}, "Start"),
        Event(0.025, Kind::Down, {270.0f, 480.0f}),
        Event(3.0 * (1.0 / 40.0), Kind::Move, {0.1f, 959.99994f}),
        Event(7.0 * (1.0 / 40.0), Kind::Move, {1.0f / 3.0f, 2.0f / 3.0f}),
        Event(9.0 * (1.0 / 40.0), Kind::Tap, {2.0f / 7.0f, 959.5f}),
        Event(123456.0 * (1.0 / 40.0), Kind::Up),
    };
    std::string text;
    for (const InputEvent& event : events) {
        text += InputScriptLine(event) + "\n";
    }
    const std::vector<InputEvent> read = Parse(text);
    ASSERT_EQ(read.size(), events.size()) << text;
    for (std::size_t i = 0; i < events.size(); ++i) {
        SCOPED_TRACE(InputScriptLine(events[i]));
        // Compared with EXPECT_EQ and not EXPECT_DOUBLE_EQ, which would let a difference of a few
        // last digits through.
        EXPECT_EQ(read[i].Time, events[i].Time);
        EXPECT_EQ(read[i].Type, events[i].Type);
        EXPECT_EQ(read[i].Position, events[i].Position);
        EXPECT_EQ(read[i].Control, events[i].Control);
    }
}

} // namespace
} // namespace roomfall

/*
 * Schedules methods by name on behaviours in a test scene, steps the scene and compares a shared
 * log of method names and frame numbers with the expected one. The cases cover when calls fall
 * due, in which order they run, how they are cancelled and which requests are refused. The
 * expected frames follow from steps of 0.025 seconds of scaled time, so a delay of 0.25 falls due
 * in frame 10. Frames are counted even while scaled time stands still.
 */
#include "platform/scene/CaseName.h"
#include "platform/scene/SceneFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <vector>

namespace roomfall {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

// Registered methods for timed calls; each notes the frame it ran in.
class Caller : public Behaviour {
public:
    static void Describe(TypeBuilder& type) {
        // Method makes a function known by name and TimedCall declares that the name may be
        // scheduled. Aim gets only the first, because it takes an argument; a rejection case below
        // relies on that.
        type.Method("Ping", &Caller::Ping)
            .Method("Pong", &Caller::Pong)
            .Method("ChainAtOnce", &Caller::ChainAtOnce)
            .Method("CancelOwnRepeat", &Caller::CancelOwnRepeat)
            .Method("Aim", &Caller::Aim)
            .TimedCall("Ping")
            .TimedCall("Pong")
            .TimedCall("ChainAtOnce")
            .TimedCall("CancelOwnRepeat");
    }

    // Must be set before a call runs, since Note writes through it unchecked. AddCaller points it
    // at the fixture's log, which all callers share, so the order of calls between behaviours can
    // be seen too.
    std::vector<std::string>* Log = nullptr;

    void Ping() { Note("Ping"); }
    void Pong() { Note("Pong"); }
    // Schedules from inside a running call, so tests can see when a call added during a frame gets
    // its turn.
    void ChainAtOnce() {
        Note("ChainAtOnce");
        Invoke("Ping", 0.0f);
    }
    // Cancels the very call that is running, which the scheduler must survive.
    void CancelOwnRepeat() {
        Note("CancelOwnRepeat");
        CancelInvoke("CancelOwnRepeat");
    }
    void Aim(float) {}

private:
    // Writes an entry such as "Ping 3" for a call in frame 3. It doesn't name the object, so calls
    // of two callers to the same method look alike.
    void Note(const std::string& what) {
        Log->push_back(what + " " + std::to_string(GetScene().GetTime().FrameCount()));
    }
};

class TimedCallTest : public SceneFixture {
protected:
    // The member initialiser runs before the body, so the first caller is created before its type
    // is registered. Both are done before a test schedules anything.
    TimedCallTest() : _caller(AddCaller("Caller")) { Registry().Register<Caller>("Caller"); }

    Caller& AddCaller(std::string name) {
        auto& caller = GetScene().CreateObject(std::move(name)).AddComponent<Caller>();
        caller.Log = &Log();
        return caller;
    }
    Caller& GetCaller() { return _caller; }

private:
    Caller& _caller;
};

struct ScheduleCase {
    std::string Name;
    float Delay;
    // 0 for a single call.
    float Period;
    int Frames;
    // One entry for each expected call; a frame that appears three times stands for three calls in
    // that frame.
    std::vector<std::uint64_t> CallFrames;
};

void PrintTo(const ScheduleCase& c, std::ostream* out) {
    *out << c.Name;
}

class TimedCallScheduleTest : public TimedCallTest, public ::testing::WithParamInterface<ScheduleCase> {};

TEST_P(TimedCallScheduleTest, RunsAtTheFramesItIsDue) {
    const ScheduleCase& c = GetParam();
    // A period of 0 selects the single call here, since InvokeRepeating refuses it.
    if (c.Period > 0.0f) {
        GetCaller().InvokeRepeating("Ping", c.Delay, c.Period);
    } else {
        GetCaller().Invoke("Ping", c.Delay);
    }

    StepFrames(c.Frames);

    std::vector<std::string> expected;
    for (std::uint64_t frame : c.CallFrames) {
        expected.push_back("Ping " + std::to_string(frame));
    }
    EXPECT_THAT(Log(), ElementsAreArray(expected));
}

INSTANTIATE_TEST_SUITE_P(
    Schedules, TimedCallScheduleTest,
    ::testing::Values(ScheduleCase{"OnceAtOnce", 0.0f, 0.0f, 10, {1}},
                      ScheduleCase{"OnceAfterHalfASecond", 0.5f, 0.0f, 60, {20}},
                      ScheduleCase{"OnceAfterAFifthOfASecond", 0.2f, 0.0f, 20, {8}},
                      ScheduleCase{"OnceAfterATenthOfASecond", 0.1f, 0.0f, 20, {4}},
                      ScheduleCase{"OnceBetweenFrames", 0.06f, 0.0f, 20, {3}},
                      ScheduleCase{"NegativeDelayRunsAtOnce", -1.0f, 0.0f, 10, {1}},
                      ScheduleCase{"RepeatingFromTheStart", 0.0f, 0.25f, 40, {1, 10, 20, 30, 40}},
                      ScheduleCase{"RepeatingAfterAFirstDelay", 0.25f, 0.5f, 80, {10, 30, 50, 70}},
                      ScheduleCase{"RepeatingEveryTenthOfASecond", 0.1f, 0.1f, 16, {4, 8, 12, 16}},
                      ScheduleCase{"RepeatingFasterThanTheFrames", 0.0f, 0.01f, 2, {1, 1, 1, 2, 2, 2}}),
    CaseName{});

// One step of 0.3 passes the due times 0.0625, 0.125, 0.1875 and 0.25, and each gets its own call;
// the next, 0.3125, is still ahead. Multiples of 1/16 are exact in binary, so rounding plays no
// part.
TEST_F(TimedCallTest, ARepeatingCallThatFellBehindCatchesUp) {
    GetCaller().InvokeRepeating("Ping", 0.0625f, 0.0625f);

    GetScene().Step(0.3);

    EXPECT_THAT(Log(), ElementsAre("Ping 1", "Ping 1", "Ping 1", "Ping 1"));
}

// ChainAtOnce is scheduled last but due first. Pong and Ping share a due time, so they keep the
// order in which they were scheduled. The Ping of frame 2 is the one ChainAtOnce schedules while
// it runs.
TEST_F(TimedCallTest, DueCallsRunInTheOrderOfTheirDueTimeThenOfScheduling) {
    GetCaller().Invoke("Pong", 0.0625f);
    GetCaller().Invoke("Ping", 0.0625f);
    GetCaller().Invoke("ChainAtOnce", 0.03125f);

    GetScene().Step(0.1);
    GetScene().Step(0.1);

    EXPECT_THAT(Log(), ElementsAre("ChainAtOnce 1", "Pong 1", "Ping 1", "Ping 2"));
}

// If such a call ran in the same frame, a method that schedules itself with no delay would never
// let the frame end.
TEST_F(TimedCallTest, ACallScheduledInsideACallWithNoDelayWaitsForTheNextFrame) {
    GetCaller().Invoke("ChainAtOnce", 0.0f);

    StepFrames(1);
    EXPECT_THAT(Log(), ElementsAre("ChainAtOnce 1"));
    StepFrames(1);
    EXPECT_THAT(Log(), ElementsAre("ChainAtOnce 1", "Ping 2"));
}

TEST_F(TimedCallTest, CancelByNameLeavesTheOtherMethodsAndOtherBehaviours) {
    Caller& other = AddCaller("Other");
    GetCaller().InvokeRepeating("Ping", 0.0f, 0.25f);
    GetCaller().Invoke("Pong", 0.25f);
    other.Invoke("Ping", 0.25f);
    StepFrames(1);

    // The repeating Ping has run in frame 1 and would be due again in frames 10 and 20, both
    // within the 20 frames that follow.
    GetCaller().CancelInvoke("Ping");
    StepFrames(20);

    // The Ping of frame 10 belongs to the other caller; a second one would mean that the cancel
    // had failed.
    EXPECT_THAT(Log(), ElementsAre("Ping 1", "Pong 10", "Ping 10"));
}

TEST_F(TimedCallTest, CancelAllEndsEveryCallOfTheBehaviourOnly) {
    Caller& other = AddCaller("Other");
    GetCaller().InvokeRepeating("Ping", 0.25f, 0.25f);
    GetCaller().Invoke("Pong", 0.25f);
    other.Invoke("Pong", 0.25f);

    GetCaller().CancelInvoke();
    StepFrames(20);

    // Both callers had a Pong due in frame 10, so the single entry is the other caller's.
    EXPECT_THAT(Log(), ElementsAre("Pong 10"));
    EXPECT_FALSE(GetCaller().IsInvoking("Ping"));
    EXPECT_FALSE(GetCaller().IsInvoking("Pong"));
}

TEST_F(TimedCallTest, ARepeatingCallCanCancelItself) {
    // Without the cancel it would run again in frames 2, 4, 6, 8 and 10.
    GetCaller().InvokeRepeating("CancelOwnRepeat", 0.0f, 0.05f);

    StepFrames(10);

    EXPECT_THAT(Log(), ElementsAre("CancelOwnRepeat 1"));
}

TEST_F(TimedCallTest, IsInvokingUntilASingleCallHasRunAndWhileACallRepeats) {
    GetCaller().Invoke("Ping", 0.25f);
    GetCaller().InvokeRepeating("Pong", 0.25f, 0.25f);
    EXPECT_TRUE(GetCaller().IsInvoking("Ping"));
    EXPECT_FALSE(GetCaller().IsInvoking("ChainAtOnce"));

    // Nine frames reach 0.225 seconds, just short of the due time; the tenth reaches 0.25, after
    // which only the repeating call is still pending.
    StepFrames(9);
    EXPECT_TRUE(GetCaller().IsInvoking("Ping"));
    StepFrames(1);
    EXPECT_FALSE(GetCaller().IsInvoking("Ping"));
    EXPECT_TRUE(GetCaller().IsInvoking("Pong"));
}

struct RejectedCase {
    std::string Name;
    std::string Method;
    bool Repeating;
    // Used only when Repeating is set.
    float Period;
};

void PrintTo(const RejectedCase& c, std::ostream* out) {
    *out << c.Name;
}

class TimedCallRejectTest : public TimedCallTest, public ::testing::WithParamInterface<RejectedCase> {};

TEST_P(TimedCallRejectTest, ThrowsAndSchedulesNothing) {
    const RejectedCase& c = GetParam();
    auto schedule = [&] {
        if (c.Repeating) {
            GetCaller().InvokeRepeating(c.Method, 0.0f, c.Period);
        } else {
            GetCaller().Invoke(c.Method, 0.0f);
        }
    };

    EXPECT_THROW(schedule(), std::invalid_argument);
    // A call with no delay would run in the first of these frames, so an empty log shows that the
    // refused request left nothing scheduled.
    StepFrames(2);
    EXPECT_THAT(Log(), IsEmpty());
}

// The first three cases fail on the method, either unknown or in need of an argument. The last two
// name a valid method, so only the period can be the reason.
INSTANTIATE_TEST_SUITE_P(Rejected, TimedCallRejectTest,
                         ::testing::Values(RejectedCase{"UnknownMethod", "Explode", false, 0.0f},
                                           RejectedCase{"MethodWithAnArgument", "Aim", false, 0.0f},
                                           RejectedCase{"UnknownRepeatingMethod", "Explode", true, 1.0f},
                                           RejectedCase{"ZeroPeriod", "Ping", true, 0.0f},
                                           RejectedCase{"NegativePeriod", "Ping", true, -1.0f}),
                         CaseName{});

// Declares a timed call whose name misses its method by one letter.
class MisspelledCaller : public Behaviour {
public:
    static void Describe(TypeBuilder& type) {
        type.Method("Reload", &MisspelledCaller::Reload).TimedCall("Relaod");
    }

    void Reload() {}
};

// Declares a timed call of a method that needs an argument, which a timed call cannot give.
class ArgumentCaller : public Behaviour {
public:
    static void Describe(TypeBuilder& type) { type.Method("Aim", &ArgumentCaller::Aim).TimedCall("Aim"); }

    void Aim(float) {}
};

TEST_F(TimedCallTest, RegisteringATypeRefusesATimedCallThatNamesNoMethodWithoutArguments) {
    // A registry of its own keeps the faulty types out of the fixture's one.
    ComponentRegistry registry;
    EXPECT_THAT([&] { registry.Register<MisspelledCaller>("Loader"); },
                ::testing::ThrowsMessage<std::logic_error>(::testing::HasSubstr(
                    "component type 'Loader' declares the timed call 'Relaod' but has no method of that "
                    "name without arguments")));
    EXPECT_THAT([&] { registry.Register<ArgumentCaller>("Aimer"); },
                ::testing::ThrowsMessage<std::logic_error>(
                    ::testing::HasSubstr("'Aimer' declares the timed call 'Aim'")));
    // A refused type must not stay behind half registered under its name.
    EXPECT_EQ(registry.Find("Loader"), nullptr);
    EXPECT_EQ(registry.Find("Aimer"), nullptr);
}

TEST_F(TimedCallTest, CallsEndWhenTheirBehaviourIsDestroyed) {
    Caller& doomed = AddCaller("Doomed");
    doomed.InvokeRepeating("Ping", 0.0f, 0.05f);
    doomed.Invoke("Pong", 0.25f);
    // Ping runs in frames 1 and 2. It would be due next in frame 4 and Pong in frame 10, both
    // after the object is destroyed.
    StepFrames(2);

    GetScene().Destroy(doomed.Owner());
    StepFrames(20);

    EXPECT_THAT(Log(), ElementsAre("Ping 1", "Ping 2"));
}

TEST_F(TimedCallTest, StandStillAtTimeScaleZero) {
    GetCaller().Invoke("Ping", 0.25f);
    GetCaller().InvokeRepeating("Pong", 0.0f, 0.25f);
    StepFrames(1);
    GetScene().GetTime().SetTimeScale(0.0f);

    // Scaled time stays at 0.025 while the frame count goes from 1 to 41.
    StepFrames(40);
    EXPECT_THAT(Log(), ElementsAre("Pong 1"));

    GetScene().GetTime().SetTimeScale(1.0f);
    // Nine more frames bring scaled time to 0.25 in frame 50, which is 1 + 40 + 9. Ping and Pong
    // are then due together, and Ping was scheduled first.
    StepFrames(9);
    EXPECT_THAT(Log(), ElementsAre("Pong 1", "Ping 50", "Pong 50"));
}

} // namespace
} // namespace roomfall

/*
 * Tests coroutines that a behaviour runs across the frames of a scene. A test starts routines on a
 * Stepper, moves the scene on by hand and compares the log, where a line is a label followed by
 * the frame count at that moment. StepFrames uses frames of 1/40 s, and the count is 0 until the
 * first step, so the expected numbers can be worked out from the wait lengths. Two parameterised
 * suites cover the kinds of wait and the ways an owner can go. The last test watches the pool that
 * holds the coroutine frames.
 */
#include "platform/scene/CaseName.h"
#include "platform/scene/SceneFixture.h"

#include <algorithm>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace roomfall {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

// Runs routines that note, in the log, the frame in which each of their steps ran.
class Stepper : public Behaviour {
public:
    // Not owned. It has to be set before a routine starts, because Note writes through it without
    // a check; AddStepper does this.
    std::vector<std::string>* Log = nullptr;

    // Each kind of wait is a type of its own, so the enum has to be mapped to a separate co_await.
    // `seconds` matters for the three timed waits and is ignored by the others.
    Routine WaitOnce(RoutineWait wait, float seconds) {
        Note("begin");
        switch (wait) {
        case RoutineWait::NextFrame:
            co_await NextFrame{};
            break;
        case RoutineWait::PhysicsTick:
            co_await NextPhysicsTick{};
            break;
        case RoutineWait::EndOfFrame:
            co_await EndOfFrame{};
            break;
        case RoutineWait::ScaledSeconds:
            co_await Seconds{seconds};
            break;
        case RoutineWait::RealSeconds:
            co_await RealSeconds{seconds};
            break;
        case RoutineWait::FrameTime:
            co_await FrameSeconds{seconds};
            break;
        }
        Note("resumed");
    }
    // The label is taken by value because a coroutine keeps its own copy of a value parameter. A
    // reference to the caller's temporary string would dangle after the first wait. The loop has
    // no end, so such a routine runs until it is stopped or its owner goes.
    Routine EveryFrame(std::string label) {
        while (true) {
            co_await NextFrame{};
            Note(label);
        }
    }
    Routine EveryPhysicsTick() {
        while (true) {
            co_await NextPhysicsTick{};
            Note("physics");
        }
    }
    // Waits for `seconds` of frame time, counted by hand or by the wait made for it.
    Routine CountFrameTime(std::string label, float seconds, bool byHand) {
        if (byHand) {
            // The time of the current frame is added before the wait, so the frame in which the
            // loop starts counts too. With 0 or fewer seconds the loop is skipped and the label is
            // noted at once.
            for (float elapsed = 0.0f; elapsed < seconds;) {
                elapsed += GetScene().GetTime().DeltaTime();
                co_await NextFrame{};
            }
        } else {
            co_await FrameSeconds{seconds};
        }
        Note(label);
    }
    Routine FinishAtOnce() {
        Note("ran");
        // The co_return is what makes this function a coroutine, as it has no wait.
        co_return;
    }
    Routine SwitchOwnObjectOff() {
        Note("before");
        // This switches off the object whose routine is running right now. The coroutine's frame
        // has to survive until the next wait, or the following lines would use freed memory.
        Owner().SetActive(false);
        Note("rest of the step");
        co_await NextFrame{};
        Note("after");
    }
    // Stands for a shot's life: a short wait, then done.
    Routine Shot() { co_await Seconds{0.125f}; }
    // A routine with a bigger frame, for a second size of pooled frame.
    Routine Bounces(int count) {
        // The array is used after a wait, so it has to live in the coroutine's frame, which grows
        // by 16 vectors of 12 bytes, 192 bytes in all.
        glm::vec3 path[16]{};
        for (int bounce = 0; bounce < count; ++bounce) {
            co_await NextFrame{};
            path[bounce % 16] += GetTransform().Position();
        }
        Travelled += path[0].x;
    }

    // With seconds of 0 or more, the next frame tick starts a WaitOnce routine with this wait, the
    // way game code starts routines.
    RoutineWait WaitToStartInTick = RoutineWait::NextFrame;
    float SecondsToStartInTick = -1.0f;
    // Every frame tick starts a shot and a bounce routine.
    bool Shooting = false;
    // Where the bounces went, so their frames hold what they compute.
    float Travelled = 0.0f;

    void Note(const std::string& what) {
        Log->push_back(what + " " + std::to_string(GetScene().GetTime().FrameCount()));
    }

protected:
    void OnTick() override {
        if (SecondsToStartInTick >= 0.0f) {
            StartRoutine(WaitOnce(WaitToStartInTick, SecondsToStartInTick));
            // Back to a negative value, so that the ticks after this one do not start the routine
            // again.
            SecondsToStartInTick = -1.0f;
        }
        if (Shooting) {
            StartRoutine(Shot());
            StartRoutine(Bounces(3));
        }
    }
};

class RoutineTest : public SceneFixture {
protected:
    // The scene belongs to the base class, which is built first, so the object can be created
    // while the reference is being bound.
    RoutineTest() : _stepper(AddStepper(GetScene().CreateObject("Stepper"))) {}

    Stepper& AddStepper(GameObject& object) {
        auto& stepper = object.AddComponent<Stepper>();
        stepper.Log = &Log();
        return stepper;
    }
    Stepper& GetStepper() { return _stepper; }

private:
    Stepper& _stepper;
};

TEST_F(RoutineTest, RunsAtOnceUpToItsFirstWait) {
    GetStepper().StartRoutine(GetStepper().WaitOnce(RoutineWait::NextFrame, 0.0f));

    EXPECT_THAT(Log(), ElementsAre("begin 0"));
}

TEST_F(RoutineTest, ARoutineThatEndsAtOnceLeavesNothingToStop) {
    RoutineId id = GetStepper().StartRoutine(GetStepper().FinishAtOnce());

    EXPECT_THAT(Log(), ElementsAre("ran 0"));
    // An id of 0 means that there is no routine to stop. It is returned for one that has already
    // ended and, in the next test, for one that was not started.
    EXPECT_EQ(id, 0u);
    EXPECT_FALSE(GetStepper().HasRoutines());
}

TEST_F(RoutineTest, DoesNotStartOnAnInactiveObject) {
    GetStepper().Owner().SetActive(false);

    RoutineId id = GetStepper().StartRoutine(GetStepper().WaitOnce(RoutineWait::NextFrame, 0.0f));

    EXPECT_EQ(id, 0u);
    // WaitOnce is called before StartRoutine gets its result, so the empty log also shows that
    // creating a routine does not run its body.
    EXPECT_THAT(Log(), IsEmpty());
}

struct WaitCase {
    std::string Name;
    RoutineWait Wait;
    float Seconds;
    // Frames after the one in whose frame tick the routine began waiting.
    int FramesLater;
};

// GoogleTest finds this by argument-dependent lookup and uses it to print the parameter in its
// messages.
void PrintTo(const WaitCase& c, std::ostream* out) {
    *out << c.Name;
}

class RoutineWaitTest : public RoutineTest, public ::testing::WithParamInterface<WaitCase> {};

TEST_P(RoutineWaitTest, ResumesInTheFrameItsWaitEnds) {
    const WaitCase& c = GetParam();
    // Two frames pass first, so the routine starts in the tick of frame 3 and the expected numbers
    // count from there.
    StepFrames(2);
    GetStepper().WaitToStartInTick = c.Wait;
    GetStepper().SecondsToStartInTick = c.Seconds;

    // The 40 extra frames would bring out a routine that resumes twice.
    StepFrames(c.FramesLater + 40);

    EXPECT_THAT(Log(), ElementsAre("begin 3", "resumed " + std::to_string(3 + c.FramesLater)));
}

// The frame count is the wait times 40, rounded up: 0.5 s is 20 frames and 0.06 s is 2.4, so 3. As
// floats, 0.1, 0.2 and 0.3 are a little above their decimal values, yet they must end after 4, 8
// and 12 frames and not one later. Physics runs before the frame tick, so a physics wait begun in
// the tick has to go on to the next frame, while the end of the frame is still to come in the same
// one.
INSTANTIATE_TEST_SUITE_P(
    Waits, RoutineWaitTest,
    ::testing::Values(WaitCase{"NextFrame", RoutineWait::NextFrame, 0.0f, 1},
                      WaitCase{"NextPhysicsTick", RoutineWait::PhysicsTick, 0.0f, 1},
                      WaitCase{"EndOfFrame", RoutineWait::EndOfFrame, 0.0f, 0},
                      WaitCase{"HalfASecond", RoutineWait::ScaledSeconds, 0.5f, 20},
                      WaitCase{"ATenthOfASecond", RoutineWait::ScaledSeconds, 0.1f, 4},
                      WaitCase{"AFifthOfASecond", RoutineWait::ScaledSeconds, 0.2f, 8},
                      WaitCase{"ThreeTenthsOfASecond", RoutineWait::ScaledSeconds, 0.3f, 12},
                      WaitCase{"NoSecondsStillWaitsAFrame", RoutineWait::ScaledSeconds, 0.0f, 1},
                      WaitCase{"BetweenFrames", RoutineWait::ScaledSeconds, 0.06f, 3},
                      WaitCase{"HalfARealSecond", RoutineWait::RealSeconds, 0.5f, 20},
                      WaitCase{"ATenthOfARealSecond", RoutineWait::RealSeconds, 0.1f, 4}),
    CaseName{});

TEST_F(RoutineTest, ARoutineWaitingForPhysicsResumesAfterEveryTick) {
    GetStepper().StartRoutine(GetStepper().EveryPhysicsTick());

    // At 1/40 s frame 4 has two physics ticks; the 1/100 s frame after it has none.
    StepFrames(4);
    GetScene().Step(0.01);

    // The numbers fit a physics step of 0.02 s: four frames reach 0.1 s and five ticks, and 0.11 s
    // falls short of the sixth tick at 0.12 s.
    EXPECT_THAT(Log(), ElementsAre("physics 1", "physics 2", "physics 3", "physics 4", "physics 4"));
}

TEST_F(RoutineTest, AtTimeScaleZeroScaledWaitsStandStillAndRealWaitsGoOn) {
    GetStepper().StartRoutine(GetStepper().WaitOnce(RoutineWait::ScaledSeconds, 0.25f));
    GetStepper().StartRoutine(GetStepper().WaitOnce(RoutineWait::RealSeconds, 0.25f));
    GetStepper().StartRoutine(GetStepper().EveryPhysicsTick());
    GetStepper().StartRoutine(GetStepper().EveryFrame("frame"));
    GetScene().GetTime().SetTimeScale(0.0f);
    // Drops the two "begin 0" lines.
    Log().clear();

    StepFrames(40);
    GetScene().GetTime().SetTimeScale(1.0f);
    StepFrames(10);

    auto count = [&](const std::string& line) { return std::count(Log().begin(), Log().end(), line); };
    // 0.25 s is 10 frames. The real-time wait spends them during the pause and ends in frame 10;
    // the scaled one gets its 10 frames after the 40 paused ones and ends in frame 50.
    EXPECT_EQ(count("resumed 10"), 1) << "the real-time wait";
    EXPECT_EQ(count("resumed 50"), 1) << "the scaled wait";
    EXPECT_EQ(count("physics 40"), 0);
    // The first frame after the pause brings 0.025 s of game time, enough for one physics tick.
    // Waits for the next frame go on through the pause, hence the frame lines in 1 and 40.
    EXPECT_EQ(count("physics 41"), 1);
    EXPECT_EQ(count("frame 1") + count("frame 40"), 2);
}

TEST_F(RoutineTest, AWaitForFrameTimeResumesInTheFrameAndOrderOfTheLoopItStandsFor) {
    // Frames of uneven length, a pause and time scale 2, so that sums and rounding differ from
    // frame to frame; each pair starts in the same frame, the awaitable first.
    const float durations[] = {-1.0f, 0.0f, 0.025f, 0.1f, 0.26f, 0.3f};
    for (float seconds : durations) {
        GetStepper().StartRoutine(
            GetStepper().CountFrameTime("wait " + std::to_string(seconds), seconds, false));
        GetStepper().StartRoutine(
            GetStepper().CountFrameTime("loop " + std::to_string(seconds), seconds, true));
    }
    Time& time = GetScene().GetTime();
    for (double delta : {0.01, 0.03, 0.025, 0.0125}) {
        GetScene().Step(delta);
    }
    // By now 0.0775 s have been counted: the 0.025 s wait is over and the 0.1 s wait still has
    // time left. So no wait is used up in the very frame before the pause, where the awaitable and
    // the loop would differ, as the next test shows.
    time.SetTimeScale(0.0f);
    StepFrames(3);
    time.SetTimeScale(2.0f);
    // Six frames at scale 2 add 0.3 s, enough to end the longest wait.
    StepFrames(6);

    // Each routine notes one line when it is done, so twelve lines mean that all of them have
    // ended. It also makes the access in pairs below valid.
    ASSERT_EQ(Log().size(), 2 * std::size(durations));
    for (std::size_t line = 0; line < Log().size(); line += 2) {
        // "wait 0.100000 7" and "loop 0.100000 7": the same frame, the awaitable first.
        EXPECT_EQ(Log()[line].substr(0, 4), "wait");
        // Dropping the first four letters leaves the seconds and the frame to compare.
        EXPECT_EQ(Log()[line].substr(4), Log()[line + 1].substr(4));
    }
    // Waits of -1 and 0 do not suspend, so both pairs are noted in frame 0, before the first step.
    EXPECT_THAT(Log()[0], ::testing::StartsWith("wait -1"));
    EXPECT_THAT(Log()[2], ::testing::StartsWith("wait 0.000000 0"));
}

TEST_F(RoutineTest, AFrameTimeWaitUsedUpJustBeforeAPauseResumesOnlyOnceTheGameGoesOn) {
    // Begun before the first frame, the wait counts that frame and the next: 0.05 s is used up.
    GetStepper().StartRoutine(GetStepper().WaitOnce(RoutineWait::FrameTime, 0.05f));
    // Drops "begin 0", so that whatever is in the log later comes from resuming.
    Log().clear();
    StepFrames(2);
    GetScene().GetTime().SetTimeScale(0.0f);
    StepFrames(3);
    // GoogleTest evaluates the streamed message when the check fails, and then the log has a first
    // line, so front() is not called on an empty log.
    EXPECT_TRUE(Log().empty()) << Log().front();

    GetScene().GetTime().SetTimeScale(1.0f);
    // Without the pause the wait would have ended in frame 3. One frame of running time is enough
    // to let it go.
    StepFrames(1);
    EXPECT_EQ(Log().size(), 1u);
}

TEST_F(RoutineTest, StopRoutineEndsOnlyThatRoutine) {
    RoutineId first = GetStepper().StartRoutine(GetStepper().EveryFrame("first"));
    GetStepper().StartRoutine(GetStepper().EveryFrame("second"));
    StepFrames(1);

    GetStepper().StopRoutine(first);
    StepFrames(1);

    EXPECT_THAT(Log(), ElementsAre("first 1", "second 1", "second 2"));
}

TEST_F(RoutineTest, StopAllRoutinesEndsEveryRoutineOfTheBehaviour) {
    GetStepper().StartRoutine(GetStepper().EveryFrame("first"));
    GetStepper().StartRoutine(GetStepper().EveryPhysicsTick());
    Stepper& other = AddStepper(GetScene().CreateObject("Other"));
    other.StartRoutine(other.EveryFrame("other"));

    // Both routines are stopped before the first frame, so neither leaves a line, while the other
    // object's routine goes on.
    GetStepper().StopAllRoutines();
    StepFrames(1);

    EXPECT_FALSE(GetStepper().HasRoutines());
    EXPECT_THAT(Log(), ElementsAre("other 1"));
}

enum class Ending {
    DeactivateOwnObject,
    DeactivateParent,
    DeactivateGrandparent,
    DestroyOwnObject,
    DestroyParent
};

struct EndingCase {
    std::string Name;
    Ending How;
    // A destroyed object lives to the end of the frame, so its routines still run in it.
    std::vector<std::string> LastSteps;
};

void PrintTo(const EndingCase& c, std::ostream* out) {
    *out << c.Name;
}

class RoutineEndingTest : public RoutineTest, public ::testing::WithParamInterface<EndingCase> {};

TEST_P(RoutineEndingTest, EndsWhenItsOwnersObjectGoes) {
    GameObject& grandparent = GetScene().CreateObject("Grandparent");
    GameObject& parent = GetScene().CreateObject("Parent", &grandparent);
    Stepper& stepper = AddStepper(GetScene().CreateObject("Child", &parent));
    stepper.StartRoutine(stepper.EveryFrame("frame"));
    stepper.StartRoutine(stepper.EveryPhysicsTick());
    stepper.StartRoutine(stepper.WaitOnce(RoutineWait::ScaledSeconds, 0.1f));
    // The references are taken while the objects exist. One whose object has been destroyed later
    // tests false, so the loop below switches on just those that are still there.
    const std::vector<Ref<GameObject>> gone{grandparent, parent, stepper.Owner()};
    StepFrames(1);
    // The first frame has put the routines past their first wait. Clearing the log leaves what
    // they do after their owner goes.
    Log().clear();

    switch (GetParam().How) {
    case Ending::DeactivateOwnObject:
        stepper.Owner().SetActive(false);
        break;
    case Ending::DeactivateParent:
        parent.SetActive(false);
        break;
    case Ending::DeactivateGrandparent:
        grandparent.SetActive(false);
        break;
    case Ending::DestroyOwnObject:
        GetScene().Destroy(stepper.Owner());
        break;
    case Ending::DestroyParent:
        GetScene().Destroy(parent);
        break;
    }
    StepFrames(1);
    // Switching the objects on again must not bring the routines back.
    for (const Ref<GameObject>& object : gone) {
        if (object) {
            object->SetActive(true);
        }
    }
    // Long enough for the 0.1 s wait, due in frame 4, to show up if it had survived.
    StepFrames(10);

    EXPECT_THAT(Log(), ElementsAreArray(GetParam().LastSteps));
    // The count is for the whole scene. The fixture's own stepper starts nothing here, so 0 means
    // that the three routines are really gone and not just silent.
    EXPECT_EQ(GetScene().Routines().WaitingCount(), 0u);
}

// Deactivation ends the routines at once, so nothing more is noted. Destruction leaves them one
// last frame, with physics ahead of the frame tick.
INSTANTIATE_TEST_SUITE_P(
    Endings, RoutineEndingTest,
    ::testing::Values(EndingCase{"DeactivateOwnObject", Ending::DeactivateOwnObject, {}},
                      EndingCase{"DeactivateParent", Ending::DeactivateParent, {}},
                      EndingCase{"DeactivateGrandparent", Ending::DeactivateGrandparent, {}},
                      EndingCase{"DestroyOwnObject", Ending::DestroyOwnObject, {"physics 2", "frame 2"}},
                      EndingCase{"DestroyParent", Ending::DestroyParent, {"physics 2", "frame 2"}}),
    CaseName{});

TEST_F(RoutineTest, ARoutineThatSwitchesItsOwnObjectOffFinishesItsStepAndEnds) {
    GetStepper().StartRoutine(GetStepper().SwitchOwnObjectOff());
    StepFrames(1);
    // The object is active again while the routine would be due, so a missing "after" shows that
    // it ended and was not merely held back.
    GetStepper().Owner().SetActive(true);
    StepFrames(3);

    EXPECT_THAT(Log(), ElementsAre("before 0", "rest of the step 0"));
    EXPECT_FALSE(GetStepper().HasRoutines());
    EXPECT_EQ(GetScene().Routines().WaitingCount(), 0u);
}

TEST_F(RoutineTest, ASteadyStreamOfRoutinesStopsAllocatingFrames) {
    GetStepper().Shooting = true;
    // A tick starts one shot, which lives 5 frames (0.125 s), and one bounce routine with 3 waits.
    // The number alive at the same time therefore levels off long before frame 40, and later
    // routines can take over the frames of finished ones.
    StepFrames(40);
    const std::size_t warm = GetScene().RoutineFrames().BlocksAllocated();

    StepFrames(400);

    // Without this check a pool that was not used at all would pass, since 0 equals 0.
    EXPECT_GT(warm, 0u);
    EXPECT_EQ(GetScene().RoutineFrames().BlocksAllocated(), warm);
}

} // namespace
} // namespace roomfall

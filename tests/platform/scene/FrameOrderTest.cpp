#include "platform/scene/CaseName.h"
#include "platform/scene/SceneFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace roomfall {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// Writes every entry point it gets into the log, and runs routines that write a line each time
// they resume.
class PhaseRecorder : public Behaviour {
public:
    static void Describe(TypeBuilder& type) { type.Method("Call", &PhaseRecorder::Call).TimedCall("Call"); }

    std::vector<std::string>* Log = nullptr;

    void Call() { Log->push_back("timed call"); }

    // Waits again after each resume, so a frame with two physics ticks gets two lines from it, one
    // after each tick.
    Routine EveryPhysicsTick() {
        while (true) {
            co_await NextPhysicsTick{};
            Log->push_back("routine after physics tick");
        }
    }
    Routine AfterNextFrame() {
        co_await NextFrame{};
        Log->push_back("routine next frame");
    }
    Routine AfterSeconds(float seconds) {
        co_await Seconds{seconds};
        Log->push_back("routine seconds");
    }
    Routine AfterRealSeconds(float seconds) {
        co_await RealSeconds{seconds};
        Log->push_back("routine real seconds");
    }
    Routine AtEndOfFrame() {
        co_await EndOfFrame{};
        Log->push_back("routine end of frame");
    }

protected:
    void OnStart() override { Log->push_back("start"); }
    void OnPhysicsTick() override { Log->push_back("physics tick"); }
    void OnTick() override { Log->push_back("frame tick"); }
    void OnLateTick() override { Log->push_back("late tick"); }
};

class DestroyReporter : public Component {
public:
    std::vector<std::string>* Log = nullptr;

protected:
    void OnDestroy() override { Log->push_back("destroyed"); }
};

class FrameOrderTest : public SceneFixture {
protected:
    FrameOrderTest() {
        Registry().Register<PhaseRecorder>("PhaseRecorder");
        Registry().Register<DestroyReporter>("DestroyReporter");
    }
};

TEST_F(FrameOrderTest, FirstActivationComesBeforeThePhysicsTicksOfTheFirstFrame) {
    GetScene().CreateObject("Recorder").AddComponent<PhaseRecorder>().Log = &Log();
    GetScene().SetRenderHook([this] { Log().push_back("render"); });

    GetScene().Step(FrameDelta);

    EXPECT_THAT(Log(), ElementsAre("start", "physics tick", "frame tick", "late tick", "render"));
}

// Frame 4 at 1/40 s is the first with two physics ticks; everything that can happen in a frame is
// made due in it.
TEST_F(FrameOrderTest, AFrameRunsItsPhasesInOrder) {
    auto& recorder = GetScene().CreateObject("Recorder").AddComponent<PhaseRecorder>();
    recorder.Log = &Log();
    GameObject& victim = GetScene().CreateObject("Victim");
    victim.AddComponent<DestroyReporter>().Log = &Log();
    GetScene().SetRenderHook([this] { Log().push_back("render"); });
    // 0.09375 s is exact in binary and lies between frame 3 (0.075 s) and frame 4 (0.1 s).
    recorder.StartRoutine(recorder.AfterSeconds(0.09375f));
    // Real and scaled time run alike at the default time scale, so this wait ends in the same
    // frame as the one in scaled seconds.
    recorder.StartRoutine(recorder.AfterRealSeconds(0.09375f));
    recorder.Invoke("Call", 0.09375f);
    StepFrames(3);

    // These start after frame 3 so that their first resume falls in frame 4; started earlier,
    // AfterNextFrame and AtEndOfFrame would have finished before the log is cleared.
    recorder.StartRoutine(recorder.EveryPhysicsTick());
    recorder.StartRoutine(recorder.AfterNextFrame());
    recorder.StartRoutine(recorder.AtEndOfFrame());
    GetScene().Destroy(victim);
    Log().clear();
    GetScene().Step(FrameDelta);

    EXPECT_THAT(Log(), ElementsAre("physics tick", "routine after physics tick", "physics tick",
                                   "routine after physics tick", "frame tick", "timed call",
                                   "routine seconds", "routine real seconds", "routine next frame",
                                   "late tick", "render", "routine end of frame", "destroyed"));
}

// Counts the physics ticks of each frame and the deltas each kind of tick sees.
class TickCounter : public Behaviour {
public:
    std::vector<int> TicksPerFrame;
    std::vector<float> PhysicsDeltas;
    std::vector<float> FrameDeltas;

protected:
    void OnPhysicsTick() override {
        ++_ticksThisFrame;
        PhysicsDeltas.push_back(GetScene().GetTime().DeltaTime());
    }
    // Stores the physics ticks counted since the previous frame tick and starts again from zero.
    // DeltaTime is read in both handlers because it gives the fixed step inside a physics tick and
    // the frame's scaled delta here.
    void OnTick() override {
        TicksPerFrame.push_back(_ticksThisFrame);
        FrameDeltas.push_back(GetScene().GetTime().DeltaTime());
        _ticksThisFrame = 0;
    }

private:
    int _ticksThisFrame = 0;
};

// RealDelta and TimeScale are the input; TicksPerFrame and FrameDelta are expected results. The
// length of TicksPerFrame also sets how many frames the test steps.
struct TickCase {
    std::string Name;
    double RealDelta;
    float TimeScale;
    std::vector<int> TicksPerFrame;
    float FrameDelta;
};

// GoogleTest finds this overload through the argument's namespace and prints the name instead of
// the raw bytes.
void PrintTo(const TickCase& c, std::ostream* out) {
    *out << c.Name;
}

class PhysicsTickTest : public SceneFixture, public ::testing::WithParamInterface<TickCase> {};

TEST_P(PhysicsTickTest, RunsTheTicksDueAtTheFixedStepOfScaledTime) {
    const TickCase& c = GetParam();
    auto& counter = GetScene().CreateObject("Counter").AddComponent<TickCounter>();
    GetScene().GetTime().SetTimeScale(c.TimeScale);

    StepFrames(static_cast<int>(c.TicksPerFrame.size()), c.RealDelta);

    EXPECT_THAT(counter.TicksPerFrame, ElementsAreArray(c.TicksPerFrame));
    for (float delta : counter.FrameDeltas) {
        EXPECT_FLOAT_EQ(delta, c.FrameDelta);
    }
    // The paused case has no physics deltas, so this loop does nothing there; the tick counts
    // above cover that case.
    for (float delta : counter.PhysicsDeltas) {
        EXPECT_FLOAT_EQ(delta, Time::PhysicsStep);
    }
}

// The counts follow from scaled time passing multiples of 0.02 s. HalfSpeed adds 0.0125 s a frame:
// 0.0125 gives no tick, 0.025 the first, 0.0375 none, 0.05 the second. StalledFrames adds a third
// of a second: 16 steps fit into 0.333 s and 33 into 0.667 s, so the second frame runs 17.
INSTANTIATE_TEST_SUITE_P(Frames, PhysicsTickTest,
                         ::testing::Values(
                             // 1.25 ticks a frame: five ticks in every four frames.
                             TickCase{
                                 "FortyFramesASecond", 1.0 / 40.0, 1.0f, {1, 1, 1, 2, 1, 1, 1, 2}, 0.025f},
                             TickCase{"FiftyFramesASecond", 0.02, 1.0f, {1, 1, 1, 1}, 0.02f},
                             TickCase{"HundredFramesASecond", 0.01, 1.0f, {0, 1, 0, 1, 0, 1}, 0.01f},
                             TickCase{"TwentyFramesASecond", 0.05, 1.0f, {2, 3, 2, 3}, 0.05f},
                             TickCase{"HalfSpeed", 1.0 / 40.0, 0.5f, {0, 1, 0, 1, 1, 0, 1, 1}, 0.0125f},
                             TickCase{"DoubleSpeed", 1.0 / 40.0, 2.0f, {2, 3, 2, 3}, 0.05f},
                             TickCase{"Paused", 1.0 / 40.0, 0.0f, {0, 0, 0, 0}, 0.0f},
                             // A stalled frame counts as a third of a second of scaled time at most.
                             TickCase{"StalledFrames", 1.0, 1.0f, {16, 17}, 1.0f / 3.0f}),
                         CaseName{});

} // namespace
} // namespace roomfall

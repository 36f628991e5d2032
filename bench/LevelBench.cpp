// The level's chain in the game's own content: the frame on which a chosen room docks (the tunnel,
// room and fork are cloned, shown and built into the navigation mesh in it, so it is the frame
// most likely to stutter), and a whole first level played by the autopilot, headless.

#include "app/GameSession.h"
#include "autoplay/Autopilot.h"
#include "level/LevelController.h"
#include "level/RoomFork.h"
#include "level/RoomUnlockDoor.h"
#include "platform/analytics/MemoryAnalytics.h"
#include "platform/input/InputEvent.h"
#include "platform/store/SqliteSettingsStore.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <vector>

namespace roomfall {
namespace {

void BM_RoomDockFrame(benchmark::State& state) {
    for (auto _ : state) {
        auto store = SqliteSettingsStore::InMemory();
        MemoryAnalytics analytics;
        GameSession session(*store, analytics, 1, ROOMFALL_CONTENT_DIR);
        Scene& scene = session.GetScene();
        session.StepFrame(GameSession::FrameSeconds);
        RoomFork& fork = *scene.FindObjectOfType<RoomFork>();
        fork.ActivateRoom(*fork.Rooms().front().first);
        const LevelController& level = *scene.FindObjectOfType<LevelController>();
        double dockSeconds = 0.0;
        while (level.BuiltRooms().empty()) {
            const auto start = std::chrono::steady_clock::now();
            session.StepFrame(GameSession::FrameSeconds);
            dockSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        }
        state.SetIterationTime(dockSeconds);
    }
}
BENCHMARK(BM_RoomDockFrame)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);

// Feeds the autopilot's events to the session's pointer and controls, as a headless run does.
void Feed(GameSession& session, const std::vector<InputEvent>& events) {
    for (const InputEvent& event : events) {
        switch (event.Type) {
        case InputEvent::Kind::Down:
            session.Pointer().Down(event.Position);
            break;
        case InputEvent::Kind::Move:
            session.Pointer().Move(event.Position);
            break;
        case InputEvent::Kind::Up:
            session.Pointer().Up();
            break;
        case InputEvent::Kind::Tap:
            session.Pointer().Tap(event.Position);
            break;
        case InputEvent::Kind::Press:
            session.PressControl(event.Control);
            break;
        }
    }
}

void BM_AutopilotLevelOne(benchmark::State& state) {
    std::uint64_t frames = 0;
    for (auto _ : state) {
        auto store = SqliteSettingsStore::InMemory();
        MemoryAnalytics analytics;
        GameSession session(*store, analytics, 1, ROOMFALL_CONTENT_DIR);
        Autopilot autopilot(1);
        std::vector<InputEvent> events;
        frames = 0;
        // Until the level's end is reported, or 20 simulated minutes.
        while (analytics.Reports().size() < 2 && frames < 48000) {
            events.clear();
            autopilot.Act(session.GetScene(), events);
            Feed(session, events);
            session.StepFrame(GameSession::FrameSeconds);
            ++frames;
        }
    }
    state.counters["frames"] = static_cast<double>(frames);
    // Wall time per simulated frame.
    state.counters["frame"] =
        benchmark::Counter(static_cast<double>(frames) * static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_AutopilotLevelOne)->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace roomfall

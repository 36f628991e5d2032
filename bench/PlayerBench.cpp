// One frame (1/40 s) of the level scene while the player walks under a held drag: targeting,
// walking, turning, the camera follow, the ground checks and the HUD updates of the player and its
// view, on top of everything else the level runs.

#include "app/GameSession.h"
#include "platform/analytics/MemoryAnalytics.h"
#include "platform/store/SqliteSettingsStore.h"

#include <benchmark/benchmark.h>

namespace roomfall {
namespace {

void BM_LevelFrameWhileWalking(benchmark::State& state) {
    auto store = SqliteSettingsStore::InMemory();
    MemoryAnalytics analytics;
    GameSession session(*store, analytics, 1, ROOMFALL_CONTENT_DIR);
    session.StepFrame(GameSession::FrameSeconds);
    session.Pointer().Down({270.0f, 480.0f});
    session.StepFrame(GameSession::FrameSeconds);
    // A drag to the right: the player walks across the level and turns with it.
    session.Pointer().Move({370.0f, 480.0f});
    for (int frame = 0; frame < 40; ++frame) {
        session.StepFrame(GameSession::FrameSeconds);
    }
    for (auto _ : state) {
        session.StepFrame(GameSession::FrameSeconds);
    }
    state.counters["objects"] = static_cast<double>(session.GetScene().ObjectCount());
}
BENCHMARK(BM_LevelFrameWhileWalking)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace roomfall

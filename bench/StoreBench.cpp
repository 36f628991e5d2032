// The settings store's writes as the game makes them: a credit on the frame path, and a Flush at a
// level's end or a purchase in the menu. The counter "syncs" is the syncs each costs, counted by the
// fault-injecting VFS of the tests: none on the frame path.

#include "platform/store/FaultInjectingVfs.h"
#include "platform/store/SqliteSettingsStore.h"
#include "platform/store/TemporaryFolder.h"

#include <benchmark/benchmark.h>

namespace roomfall {
namespace {

void RunWrites(benchmark::State& state, bool flushEach) {
    TemporaryFolder folder;
    FaultInjectingVfs vfs;
    const auto store = SqliteSettingsStore::OpenFile(folder.Path() / "progress.db");
    float cash = 0.0f;
    const int syncsBefore = vfs.Syncs();
    for (auto _ : state) {
        cash += 1.0f;
        store->SetFloat("player_cash", cash);
        if (flushEach) {
            store->Flush();
        }
    }
    state.counters["syncs"] = benchmark::Counter(static_cast<double>(vfs.Syncs() - syncsBefore),
                                                 benchmark::Counter::kAvgIterations);
}

void BM_StoreWriteOnFramePath(benchmark::State& state) {
    RunWrites(state, false);
}
BENCHMARK(BM_StoreWriteOnFramePath)->Unit(benchmark::kMicrosecond);

void BM_StoreWriteAndFlush(benchmark::State& state) {
    RunWrites(state, true);
}
BENCHMARK(BM_StoreWriteAndFlush)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace roomfall

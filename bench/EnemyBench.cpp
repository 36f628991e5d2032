// One frame (1/40 s) of a fight, timed and with its allocations counted.
//
// The enemy room: a room full of live enemies chasing the player. Each enemy thinks every 0.1 s
// (a sphere query for targets, a sort, a turn, the attack decision) and walks on every physics
// tick through its navigation agent, while the melee ones strike and the ranged ones fire straight
// bullets and arcing shells at a player that circles the room. Bombers are left out: they die on
// reaching the player, and the room would not stay full. Every run times the same frames from the
// same start, so its figures do not drift with the number of iterations.
//
// The arena: the game's Arena scene as it plays, its enemies against the player firing back.

#include "AllocationCounter.h"
#include "app/GameSession.h"
#include "enemies/Enemy.h"
#include "enemies/EnemyController.h"
#include "game/GameComponents.h"
#include "level/RoomController.h"
#include "platform/analytics/MemoryAnalytics.h"
#include "platform/content/ContentLibrary.h"
#include "platform/navigation/NavigationSurface.h"
#include "platform/navigation/NavigationWalkable.h"
#include "platform/navigation/NavigationWorld.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/Scene.h"
#include "platform/store/SqliteSettingsStore.h"
#include "test_support/InMemoryServices.h"
#include "vocabulary/EnemyData.h"
#include "vocabulary/SceneContract.h"

#include <benchmark/benchmark.h>
#include <cmath>
#include <memory>
#include <vector>

namespace roomfall {
namespace {

constexpr double FrameSeconds = 1.0 / 40.0;

class EnemyRoom {
public:
    explicit EnemyRoom(int enemies)
        : _content(ContentLibrary::Load(ROOMFALL_CONTENT_DIR, Registry(_services), GameContentRules())),
          _scene(_services.Services(*_content)) {
        _scene.AddSystem(std::make_unique<PhysicsWorld>());
        _scene.AddSystem(std::make_unique<NavigationWorld>());
        const int perRow = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(enemies))));
        const float side = 1.5f * static_cast<float>(perRow) + 10.0f;
        _radius = side / 4.0f;

        GameObject& room = _scene.CreateObject("Room");
        room.AddComponent<RoomController>();
        auto& controller = room.AddComponent<EnemyController>();
        GameObject& floor = room.AddChild("Floor");
        floor.GetTransform().SetPosition({0.0f, -0.25f, 0.0f});
        floor.GetTransform().SetLocalScale({side, 0.5f, side});
        floor.AddComponent<NavigationWalkable>();
        room.AddComponent<NavigationSurface>().Build();

        _player = &_scene.CreateObject("Player");
        _player->SetLayer(Layers::Player);
        _player->AddComponent<CapsuleCollider>().SetCenter({0.0f, 1.0f, 0.0f});

        controller.Init();
        const EnemyData* kinds[] = {
            _content->FindRecord<EnemyData>("Grunt"), _content->FindRecord<EnemyData>("Grunt"),
            _content->FindRecord<EnemyData>("Shooter"), _content->FindRecord<EnemyData>("Lobber")};
        for (int index = 0; index < enemies; ++index) {
            const EnemyData& kind = *kinds[index % 4];
            GameObject& body = _scene.Instantiate(*kind.Prefab);
            const float x = 1.5f * (static_cast<float>(index % perRow) - static_cast<float>(perRow) / 2.0f);
            const float z = 1.5f * (static_cast<float>(index / perRow) - static_cast<float>(perRow) / 2.0f);
            body.GetTransform().SetPosition({x + 0.4f, 0.0f, z + 0.4f});
            controller.AddEnemy(std::make_shared<Enemy>(controller, kind, body));
        }
        controller.StartSpawn();
        _controller = &controller;
    }

    // The player takes one more step round its circle.
    void StepFrame() {
        ++_frame;
        const float angle = static_cast<float>(_frame) * 0.01f;
        _player->GetTransform().SetPosition({_radius * std::cos(angle), 0.0f, _radius * std::sin(angle)});
        _scene.Step(FrameSeconds);
    }

    std::size_t Alive() const { return _controller->AliveCount(); }
    std::size_t Objects() const { return _scene.ObjectCount(); }

private:
    // The game's registry, filled before the content is read with it.
    static ComponentRegistry& Registry(InMemoryServices& services) {
        services.Registry() = GameSession::MakeRegistry();
        return services.Registry();
    }

    InMemoryServices _services{1};
    std::unique_ptr<ContentLibrary> _content;
    Scene _scene;
    EnemyController* _controller = nullptr;
    GameObject* _player = nullptr;
    float _radius = 0.0f;
    int _frame = 0;
};

// Steps `frames` frames within the benchmark's loop, one per iteration, and reports the
// allocations they made per frame.
template <class StepFrame> void TimeFrames(benchmark::State& state, StepFrame stepFrame) {
    const std::uint64_t allocationsBefore = AllocationCount.load();
    for (auto _ : state) {
        stepFrame();
    }
    const std::uint64_t allocations = AllocationCount.load() - allocationsBefore;
    state.counters["allocations per frame"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}

// Frames 401 to 500 of the room: ten seconds before the clock starts, the enemies have closed
// in on the player, and blows, bullets and shells are under way, the steady state of a fight.
void BM_EnemyRoomFrame(benchmark::State& state) {
    EnemyRoom room(static_cast<int>(state.range(0)));
    for (int frame = 0; frame < 400; ++frame) {
        room.StepFrame();
    }
    TimeFrames(state, [&] { room.StepFrame(); });
    state.counters["enemies alive"] = static_cast<double>(room.Alive());
    state.counters["scene objects"] = static_cast<double>(room.Objects());
}
BENCHMARK(BM_EnemyRoomFrame)->Arg(100)->Arg(1000)->Iterations(100)->Unit(benchmark::kMillisecond);

// Frames 41 to 200 of the Arena: the enemies have come in and fight the player, who stands
// and fires; the first of them fall near the end.
void BM_ArenaFightFrame(benchmark::State& state) {
    auto store = SqliteSettingsStore::InMemory();
    MemoryAnalytics analytics;
    GameSession session(*store, analytics, 1, ROOMFALL_CONTENT_DIR, "Arena");
    for (int frame = 0; frame < 40; ++frame) {
        session.StepFrame(GameSession::FrameSeconds);
    }
    TimeFrames(state, [&] { session.StepFrame(GameSession::FrameSeconds); });
    state.counters["scene objects"] = static_cast<double>(session.GetScene().ObjectCount());
}
BENCHMARK(BM_ArenaFightFrame)->Iterations(160)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace roomfall

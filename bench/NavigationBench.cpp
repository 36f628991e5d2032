// Navigation mesh builds of a room-sized level piece, and crowd steps of agents that chase a
// target moving round the room, as enemies chase the player: each frame every agent is sent to
// the target's new position, then the scene steps one frame of 1/40 s.

#include "platform/navigation/NavigationAgent.h"
#include "platform/navigation/NavigationWorld.h"
#include "platform/scene/Scene.h"
#include "test_support/InMemoryServices.h"

#include <benchmark/benchmark.h>
#include <cmath>
#include <glm/mat4x4.hpp>
#include <memory>
#include <vector>

namespace roomfall {
namespace {

constexpr double FrameSeconds = 1.0 / 40.0;

// A floor of `width` × `depth` with its top at height 0 and `pillars` obstacles of 1.5 × 1.5 in
// rows across it.
NavigationGeometry Room(float width, float depth, int pillars) {
    const glm::mat4 identity(1.0f);
    NavigationGeometry room;
    room.Walkables.push_back(NavigationBox::FromLocal(identity, {0, -0.25f, 0}, {width, 0.5f, depth}));
    int perRow = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(pillars))));
    int rows = (pillars + perRow - 1) / perRow;
    for (int pillar = 0; pillar < pillars; ++pillar) {
        float x =
            width * (static_cast<float>(pillar % perRow) + 0.5f) / static_cast<float>(perRow) - width / 2;
        float z = depth * (static_cast<float>(pillar / perRow) + 0.5f) / static_cast<float>(rows) - depth / 2;
        room.Obstacles.push_back(NavigationBox::FromLocal(identity, {x, 1, z}, {1.5f, 2, 1.5f}));
    }
    return room;
}

void BM_BuildRoomPiece(benchmark::State& state) {
    NavigationWorld world;
    NavigationGeometry room = Room(20, 30, 10);
    int tiles = 0;
    for (auto _ : state) {
        std::uint32_t surface = world.AddSurface(room);
        state.PauseTiming();
        tiles = world.TileCount();
        world.RemoveSurface(surface);
        state.ResumeTiming();
    }
    state.counters["tiles"] = tiles;
}
BENCHMARK(BM_BuildRoomPiece)->Unit(benchmark::kMillisecond);

// A hall with pillars and a grid of agents spread over it, a metre and a half apart.
class ChaseHall {
public:
    explicit ChaseHall(int agents)
        : _scene(_services.Services()),
          _world(_scene.AddSystem(std::make_unique<NavigationWorld>())) {
        int perRow = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(agents))));
        float side = 1.5f * static_cast<float>(perRow) + 6.0f;
        _world.AddSurface(Room(side, side, 16));
        for (int index = 0; index < agents; ++index) {
            GameObject& object = _scene.CreateObject("Enemy");
            float x = 1.5f * (static_cast<float>(index % perRow) - static_cast<float>(perRow) / 2);
            float z = 1.5f * (static_cast<float>(index / perRow) - static_cast<float>(perRow) / 2);
            object.GetTransform().SetPosition({x + 0.4f, 0, z + 0.4f});
            _agents.push_back(&object.AddComponent<NavigationAgent>());
        }
        _radius = side / 4;
    }

    // The target takes one more step round its circle; the agents follow it.
    void StepFrame() {
        ++_frame;
        float angle = static_cast<float>(_frame) * 0.01f;
        glm::vec3 target(_radius * std::cos(angle), 0, _radius * std::sin(angle));
        for (NavigationAgent* agent : _agents) {
            agent->SetDestination(target);
        }
        _scene.Step(FrameSeconds);
    }

    int AgentsOnMesh() const {
        int count = 0;
        for (const NavigationAgent* agent : _agents) {
            count += agent->IsOnMesh() ? 1 : 0;
        }
        return count;
    }

private:
    InMemoryServices _services{1};
    Scene _scene;
    NavigationWorld& _world;
    std::vector<NavigationAgent*> _agents;
    float _radius = 0.0f;
    int _frame = 0;
};

void BM_CrowdChase(benchmark::State& state) {
    ChaseHall hall(static_cast<int>(state.range(0)));
    // Ten seconds before the clock starts, so that the agents have closed in on the target and
    // follow it as a pack, the steady state of a chase.
    for (int frame = 0; frame < 400; ++frame) {
        hall.StepFrame();
    }
    for (auto _ : state) {
        hall.StepFrame();
    }
    state.counters["agents on mesh"] = hall.AgentsOnMesh();
    state.counters["agents"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_CrowdChase)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace roomfall

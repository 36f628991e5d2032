// Sphere overlaps and ray casts among colliders scattered over a room, each beside a brute-force
// reference that puts every collider through the same exact test, so one run shows what the
// world's bounding-volume tree saves as the number of colliders grows; and the wide search an
// enemy makes for the player, a sphere over the whole room on the player's layer only.

#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RayEntry.h"
#include "platform/physics/ShapeOverlap.h"
#include "platform/physics/SphereCollider.h"
#include "platform/scene/Scene.h"
#include "test_support/InMemoryServices.h"
#include "vocabulary/SceneContract.h"

#include <benchmark/benchmark.h>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <memory>
#include <optional>
#include <vector>

namespace roomfall {
namespace {

// A room of 40 × 40 units; colliders stand up to 2 units high.
constexpr float RoomHalfWidth = 20.0f;
constexpr float QueryRadius = 3.0f;
constexpr float RayLength = 15.0f;
// The benchmarks count queries without limit and wrap round these, so query 256 repeats query 0. A
// run longer than 256 iterations repeats searches that the agreement checks have already compared.
constexpr int QueryCount = 256;

// A scene holding `count` colliders (balls, crates and pillars in turn) at seeded random places,
// the world shapes of all of them for the reference, and a ring of query points and directions.
class ScatteredRoom {
public:
    // Every draw comes from one seeded generator in a fixed order, so two rooms of the same count
    // are alike. That lets a benchmark and its brute-force counterpart build separate rooms and
    // still search the same colliders from the same points.
    explicit ScatteredRoom(int count)
        : _scene(_services.Services()), _world(_scene.AddSystem(std::make_unique<PhysicsWorld>())) {
        for (int index = 0; index < count; ++index) {
            GameObject& object = _scene.CreateObject("Collider");
            // Crates go on layer 0 and the balls and pillars on the enemy layer. With 100
            // colliders that is 34 crates and 66 others, so a search with the enemy mask has 66
            // candidates.
            object.SetLayer(index % 3 == 0 ? 0 : Layers::Enemy);
            object.GetTransform().SetPosition(PointInRoom(_services.Rng().Range(0.0f, 2.0f)));
            Collider* collider = nullptr;
            if (index % 3 == 0) {
                auto& box = object.AddComponent<BoxCollider>();
                // The braces evaluate the three draws from left to right; as arguments in
                // parentheses their order would be up to the compiler, and the room could differ
                // between builds.
                box.SetSize({_services.Rng().Range(0.5f, 1.5f), _services.Rng().Range(0.5f, 2.0f),
                             _services.Rng().Range(0.5f, 1.5f)});
                collider = &box;
            } else if (index % 3 == 1) {
                auto& sphere = object.AddComponent<SphereCollider>();
                sphere.SetRadius(_services.Rng().Range(0.3f, 0.6f));
                collider = &sphere;
            } else {
                collider = &object.AddComponent<CapsuleCollider>();
            }
            _colliders.push_back(collider);
            // Taken only after the position and the size or radius are set, since the reference
            // tests this stored shape and never asks the collider again. Moving or resizing a
            // collider later would leave the reference testing its old place.
            _shapes.push_back(collider->WorldShape());
        }
        // Drawn after the colliders, so rooms of different counts get different queries. Each
        // point is at height 1 and each direction is horizontal with length 1, which keeps the
        // rays level among the colliders.
        for (int index = 0; index < QueryCount; ++index) {
            _points.push_back(PointInRoom(1.0f));
            float heading = _services.Rng().Range(0.0f, 2.0f * glm::pi<float>());
            _directions.push_back(glm::vec3(std::cos(heading), 0.0f, std::sin(heading)));
        }
    }

    PhysicsWorld& World() { return _world; }
    Scene& GetScene() { return _scene; }
    glm::vec3 Point(std::size_t query) const { return _points[query % QueryCount]; }
    glm::vec3 Direction(std::size_t query) const { return _directions[query % QueryCount]; }

    // Every collider tested in creation order, which is already the order the world lists.
    void BruteForceOverlap(glm::vec3 center, float radius, std::uint32_t mask,
                           std::vector<Collider*>& found) const {
        // Emptied first, so a caller can pass the same vector to query after query and reuse its
        // storage.
        found.clear();
        ColliderShape query = ColliderShape::Sphere(center, radius);
        for (std::size_t index = 0; index < _colliders.size(); ++index) {
            // The layer and enabled test comes first and spares the shape test for colliders that
            // the mask rules out.
            if (Accepts(*_colliders[index], mask) && ShapesOverlap(_shapes[index], query)) {
                found.push_back(_colliders[index]);
            }
        }
    }

    // Keeps the nearest entry over all colliders, with no early exit. The direction may have any
    // length but zero, which would divide by zero here.
    std::optional<RaycastHit> BruteForceRaycast(glm::vec3 origin, glm::vec3 direction, float maxDistance,
                                                std::uint32_t mask) const {
        // With a unit direction the entry distance is in world units, so it can be compared with
        // maxDistance and used to place the hit point.
        glm::vec3 unit = direction / glm::length(direction);
        std::optional<RaycastHit> nearest;
        for (std::size_t index = 0; index < _colliders.size(); ++index) {
            if (!Accepts(*_colliders[index], mask)) {
                continue;
            }
            std::optional<RayEntry> entry = RayEntry::Cast(_shapes[index], origin, unit);
            // An entry exactly at maxDistance still counts. The strict comparison between hits
            // keeps the collider created first when two lie at the same distance.
            if (entry && entry->Distance <= maxDistance &&
                (!nearest || entry->Distance < nearest->Distance)) {
                nearest = RaycastHit{_colliders[index], origin + unit * entry->Distance, entry->Normal,
                                     entry->Distance};
            }
        }
        return nearest;
    }

private:
    static bool Accepts(const Collider& collider, std::uint32_t mask) {
        // Both must hold: a disabled or inactive collider is refused even when its layer's bit is
        // in the mask.
        return (mask & PhysicsWorld::LayerBit(collider.Layer())) != 0 && collider.IsActiveAndEnabled();
    }

    glm::vec3 PointInRoom(float height) {
        return {_services.Rng().Range(-RoomHalfWidth, RoomHalfWidth), height,
                _services.Rng().Range(-RoomHalfWidth, RoomHalfWidth)};
    }

    // Members are built in this order and destroyed in reverse: the scene is made from the
    // services, and the world reference comes from the scene, so neither may move above what it
    // depends on.
    InMemoryServices _services{2024};
    Scene _scene;
    PhysicsWorld& _world;
    std::vector<Collider*> _colliders;
    std::vector<ColliderShape> _shapes;
    std::vector<glm::vec3> _points;
    std::vector<glm::vec3> _directions;
};

// Both ways must agree before either is timed.
bool SameOverlaps(ScatteredRoom& room) {
    std::vector<Collider*> fromWorld;
    std::vector<Collider*> fromReference;
    for (std::size_t query = 0; query < QueryCount; ++query) {
        room.World().OverlapSphere(room.Point(query), QueryRadius, PhysicsWorld::AllLayers, fromWorld);
        room.BruteForceOverlap(room.Point(query), QueryRadius, PhysicsWorld::AllLayers, fromReference);
        // The vectors are compared element by element, so the same colliders listed in another
        // order also count as a disagreement.
        if (fromWorld != fromReference) {
            return false;
        }
    }
    return true;
}

// Compares whether there is a hit and its exact distance, without a tolerance. The collider and
// normal are not compared, so a tie between two colliders passes whichever one is reported.
bool SameRayHits(ScatteredRoom& room) {
    for (std::size_t query = 0; query < QueryCount; ++query) {
        std::optional<RaycastHit> fromWorld = room.World().Raycast(
            room.Point(query), room.Direction(query), RayLength, PhysicsWorld::DefaultRaycastMask);
        std::optional<RaycastHit> fromReference = room.BruteForceRaycast(
            room.Point(query), room.Direction(query), RayLength, PhysicsWorld::DefaultRaycastMask);
        if (fromWorld.has_value() != fromReference.has_value() ||
            (fromWorld && fromWorld->Distance != fromReference->Distance)) {
            return false;
        }
    }
    return true;
}

void BM_OverlapSphere(benchmark::State& state) {
    ScatteredRoom room(static_cast<int>(state.range(0)));
    // Done before the loop, so neither building the room nor these 512 searches, 256 each way, are
    // timed.
    if (!SameOverlaps(room)) {
        state.SkipWithError("the world and the reference disagree");
        return;
    }
    std::vector<Collider*> found;
    std::size_t query = 0;
    std::size_t total = 0;
    for (auto _ : state) {
        total += room.World().OverlapSphere(room.Point(query++), QueryRadius, PhysicsWorld::AllLayers, found);
        benchmark::DoNotOptimize(found.data());
    }
    // The total is divided by the iterations: 3200 found in 1000 searches is reported as 3.2. It
    // can differ a little from the brute-force figure when the runs stop at different places in
    // the 256 queries.
    state.counters["found"] =
        benchmark::Counter(static_cast<double>(total), benchmark::Counter::kAvgIterations);
}

void BM_OverlapSphereBruteForce(benchmark::State& state) {
    ScatteredRoom room(static_cast<int>(state.range(0)));
    std::vector<Collider*> found;
    std::size_t query = 0;
    std::size_t total = 0;
    for (auto _ : state) {
        room.BruteForceOverlap(room.Point(query++), QueryRadius, PhysicsWorld::AllLayers, found);
        total += found.size();
        benchmark::DoNotOptimize(found.data());
    }
    state.counters["found"] =
        benchmark::Counter(static_cast<double>(total), benchmark::Counter::kAvgIterations);
}

void BM_Raycast(benchmark::State& state) {
    ScatteredRoom room(static_cast<int>(state.range(0)));
    if (!SameRayHits(room)) {
        state.SkipWithError("the world and the reference disagree");
        return;
    }
    std::size_t query = 0;
    for (auto _ : state) {
        std::optional<RaycastHit> hit = room.World().Raycast(room.Point(query), room.Direction(query),
                                                             RayLength, PhysicsWorld::DefaultRaycastMask);
        // Advanced on its own line because the call above uses the same index for both the point
        // and the direction.
        ++query;
        benchmark::DoNotOptimize(hit);
    }
}

void BM_RaycastBruteForce(benchmark::State& state) {
    ScatteredRoom room(static_cast<int>(state.range(0)));
    std::size_t query = 0;
    for (auto _ : state) {
        std::optional<RaycastHit> hit = room.BruteForceRaycast(room.Point(query), room.Direction(query),
                                                               RayLength, PhysicsWorld::DefaultRaycastMask);
        ++query;
        benchmark::DoNotOptimize(hit);
    }
}

// One frame of a bullet's hit test on the enemy layer: the sphere swept along the step it moved
// (0.6 units, the fastest gun's step), beside the overlap at its new place that bullets made
// before, which could step over an enemy.
constexpr float BulletRadius = 0.2f;
// The sphere is 0.4 across, so overlaps made 0.6 apart leave a gap of 0.2 along the path, which
// the sweep covers.
constexpr float BulletStep = 0.6f;

void BM_BulletStepSwept(benchmark::State& state) {
    ScatteredRoom room(static_cast<int>(state.range(0)));
    std::vector<RaycastHit> hits;
    std::size_t query = 0;
    for (auto _ : state) {
        room.World().SphereCastAll(room.Point(query), BulletRadius, room.Direction(query), BulletStep,
                                   Layers::EnemyMask, hits);
        ++query;
        benchmark::DoNotOptimize(hits.data());
    }
}

void BM_BulletStepOverlap(benchmark::State& state) {
    ScatteredRoom room(static_cast<int>(state.range(0)));
    std::vector<Collider*> found;
    std::size_t query = 0;
    for (auto _ : state) {
        // The direction has length 1, so this centre is exactly where the sweep of the other
        // benchmark ends.
        room.World().OverlapSphere(room.Point(query) + room.Direction(query) * BulletStep, BulletRadius,
                                   Layers::EnemyMask, found);
        ++query;
        benchmark::DoNotOptimize(found.data());
    }
}

// A radius of 1000 takes in the whole room from any query point, so position rules nothing out and
// the layer mask alone decides the result.
void BM_WideOverlapOnOneLayer(benchmark::State& state) {
    ScatteredRoom room(static_cast<int>(state.range(0)));
    GameObject& player = room.GetScene().CreateObject("Player");
    player.SetLayer(Layers::Player);
    player.AddComponent<CapsuleCollider>();
    std::vector<Collider*> found;
    std::size_t query = 0;
    for (auto _ : state) {
        room.World().OverlapSphere(room.Point(query++), 1000.0f, Layers::PlayerMask, found);
        benchmark::DoNotOptimize(found.data());
    }
    // Looks at the last search only, outside the timed loop. Exactly one is expected, as the
    // player is the one object put on its layer.
    if (found.size() != 1) {
        state.SkipWithError("the player was not found");
    }
}

// Each argument is the number of colliders. The room stays the same size, so a larger count also
// packs it more densely and each search finds more; not all the growth in time is the cost of
// searching.
BENCHMARK(BM_OverlapSphere)->Arg(100)->Arg(1000)->Arg(10000);
BENCHMARK(BM_WideOverlapOnOneLayer)->Arg(100)->Arg(1000)->Arg(10000);
BENCHMARK(BM_OverlapSphereBruteForce)->Arg(100)->Arg(1000)->Arg(10000);
BENCHMARK(BM_Raycast)->Arg(100)->Arg(1000)->Arg(10000);
BENCHMARK(BM_RaycastBruteForce)->Arg(100)->Arg(1000)->Arg(10000);
BENCHMARK(BM_BulletStepSwept)->Arg(100)->Arg(1000)->Arg(10000);
BENCHMARK(BM_BulletStepOverlap)->Arg(100)->Arg(1000)->Arg(10000);

} // namespace
} // namespace roomfall

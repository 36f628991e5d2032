// The collision world keeps Bullet's dynamic bounding-volume tree (btDbvtBroadphase) to find,
// among thousands of colliders, the few whose bounds meet a query, and decides every answer with
// this folder's own closed-form tests (ShapeOverlap, RayEntry, ShapePenetration). Bullet's
// narrow phase is built for rigid-body dynamics: it rounds shapes by collision margins, runs
// iterative GJK/EPA within tolerances, and reports in whatever order the tree is laid out. The
// game's rules ask exact questions ("is the player inside this box", "the one the overlap lists
// first"), so the tree only proposes candidates, the exact tests (exact up to float rounding)
// decide, and results are sorted by registration so that their order never depends on the
// tree's shape or history.
//
// The tree runs without pair tracking (a null pair cache and deferred collision): nothing here
// asks which colliders touch each other, and tracking pairs would cost on every move.
//
// Layers are decided in the broadphase, never by reading a candidate's object. Each leaf of the
// tree carries its collider's layer bit, so a walk passes over leaves of other layers at once.
// Beside the tree the world keeps the colliders of each layer: a query whose layers hold only a
// few colliders tests those directly and does not walk the tree at all, so an enemy looking for
// the player over the whole room meets the player's one collider, not the thousand enemies
// around it. (Trees of their own per layer were tried: a query over several layers then walks
// several trees, and wide-mask overlaps and rays came out slower than one tree.)

#include "physics/PhysicsWorld.h"

#include "physics/Bounds.h"
#include "physics/Collider.h"
#include "physics/ColliderShape.h"
#include "physics/RayEntry.h"
#include "physics/RigidBody.h"
#include "physics/ShapeOverlap.h"
#include "physics/ShapePenetration.h"
#include "physics/SphereSweep.h"
#include "scene/GameObject.h"
#include "scene/Transform.h"

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <BulletCollision/BroadphaseCollision/btOverlappingPairCache.h>
#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace roomfall {

namespace {

// Bounds handed to the tree are this much larger than the solid, so a query that only touches a
// solid, or a ray that ends on its surface, still gets it as a candidate.
constexpr float CandidateMargin = 1e-3f;
// A body moves in steps no longer than this share of its thinnest extent, so that it cannot pass
// a wall's middle within one step, however thin the wall.
constexpr float StepShareOfExtent = 0.45f;
constexpr float ShortestStep = 0.01f;
constexpr int MostSteps = 4096;
// Pushes out of walls are repeated until none is needed, at most this often per step: a body in
// a corner needs one pass per wall.
constexpr int MostPushPasses = 4;

btVector3 ToBullet(glm::vec3 vector) {
    return {vector.x, vector.y, vector.z};
}

// Collects the colliders whose tree bounds the query reaches; serves both box and ray tests.
class CandidateCollector final : public btBroadphaseRayCallback {
public:
    // Leaves whose layer bit is outside `mask` are passed over.
    CandidateCollector(std::vector<Collider*>& candidates, std::uint32_t mask)
        : _candidates(candidates), _mask(mask) {}

    void AimAlong(glm::vec3 direction, float length) {
        for (int axis = 0; axis < 3; ++axis) {
            m_rayDirectionInverse[axis] = direction[axis] == 0.0f ? BT_LARGE_FLOAT : 1.0f / direction[axis];
            m_signs[axis] = m_rayDirectionInverse[axis] < 0.0f;
        }
        m_lambda_max = length;
    }

    bool process(const btBroadphaseProxy* proxy) override {
        if ((static_cast<std::uint32_t>(proxy->m_collisionFilterGroup) & _mask) != 0) {
            _candidates.push_back(static_cast<Collider*>(proxy->m_clientObject));
        }
        return true;
    }

private:
    std::vector<Collider*>& _candidates;
    std::uint32_t _mask;
};

// Where a body stopped and whether any wall pushed it on the way.
struct WalkResult {
    glm::vec3 Offset{0.0f};
    bool Pushed = false;
};

} // namespace

class PhysicsWorld::Impl {
public:
    Impl() { _tree.m_deferedcollide = true; }
    Impl(const Impl&) = delete;
    Impl& operator=(const Impl&) = delete;

    ~Impl() {
        for (Entry& entry : _entries) {
            if (entry.Owner) {
                entry.Owner->_world = nullptr;
                _tree.destroyProxy(entry.Proxy, nullptr);
            }
        }
        for (RigidBody* body : _bodies) {
            body->_world = nullptr;
        }
    }

    void Add(PhysicsWorld& world, Collider& collider) {
        std::size_t slot;
        if (_freeSlots.empty()) {
            slot = _entries.size();
            _entries.emplace_back();
        } else {
            slot = _freeSlots.back();
            _freeSlots.pop_back();
        }
        Entry& entry = _entries[slot];
        entry.Owner = &collider;
        entry.Serial = _nextSerial++;
        entry.Shape = collider.WorldShape();
        entry.Changed = false;
        entry.Layer = collider.Layer();
        Bounds bounds = TreeBounds(entry.Shape);
        entry.Proxy =
            _tree.createProxy(ToBullet(bounds.Min), ToBullet(bounds.Max), INVALID_SHAPE_PROXYTYPE, &collider,
                              LayerGroup(entry.Layer), btBroadphaseProxy::AllFilter, nullptr);
        JoinLayer(slot);
        collider._world = &world;
        collider._worldSlot = slot;
    }

    void Remove(Collider& collider) {
        Entry& entry = _entries[collider._worldSlot];
        _tree.destroyProxy(entry.Proxy, nullptr);
        LeaveLayer(collider._worldSlot);
        entry = Entry{};
        _freeSlots.push_back(collider._worldSlot);
        collider._world = nullptr;
    }

    // Moves the collider to its object's new layer: its leaf's bit and its layer's list.
    void ChangeLayer(const Collider& collider) {
        Entry& entry = _entries[collider._worldSlot];
        const int layer = collider.Layer();
        if (layer == entry.Layer) {
            return;
        }
        LeaveLayer(collider._worldSlot);
        entry.Layer = layer;
        entry.Proxy->m_collisionFilterGroup = LayerGroup(layer);
        JoinLayer(collider._worldSlot);
    }

    void MarkChanged(const Collider& collider) {
        Entry& entry = _entries[collider._worldSlot];
        if (!entry.Changed) {
            entry.Changed = true;
            _changed.push_back(collider._worldSlot);
        }
    }

    void Add(PhysicsWorld& world, RigidBody& body) {
        _bodies.push_back(&body);
        body._world = &world;
    }

    void Remove(RigidBody& body) {
        std::erase(_bodies, &body);
        body._world = nullptr;
    }

    std::size_t Overlap(const ColliderShape& query, std::uint32_t mask, std::vector<Collider*>& found) {
        found.clear();
        RefreshChanged();
        CollectInBounds(query.WorldBounds(), mask);
        for (Collider* candidate : _candidates) {
            if (Counts(*candidate) && ShapesOverlap(EntryOf(*candidate).Shape, query)) {
                found.push_back(candidate);
            }
        }
        SortByRegistration(found);
        return found.size();
    }

    // Calls `visit(hit)` for every collider of the mask that the ray enters within `maxDistance`.
    template <class Visit>
    void ForEachRayHit(glm::vec3 origin, glm::vec3 direction, float maxDistance, std::uint32_t mask,
                       Visit visit) {
        float length = glm::length(direction);
        if (!(length > 0.0f) || !(maxDistance >= 0.0f)) {
            return;
        }
        direction /= length;
        float reach = std::min(maxDistance, MaxRayDistance);
        RefreshChanged();
        CollectAlongRay(origin, direction, reach + CandidateMargin, mask);
        for (Collider* candidate : _candidates) {
            if (!Counts(*candidate)) {
                continue;
            }
            std::optional<RayEntry> entry = RayEntry::Cast(EntryOf(*candidate).Shape, origin, direction);
            if (entry && entry->Distance <= reach) {
                visit(RaycastHit{candidate, origin + direction * entry->Distance, entry->Normal,
                                 entry->Distance});
            }
        }
    }

    // Calls `visit(hit)` for every collider of the mask that the moving sphere meets within
    // `distance`; `direction` is of unit length or zero.
    template <class Visit>
    void ForEachSweepHit(glm::vec3 origin, float radius, glm::vec3 direction, float distance,
                         std::uint32_t mask, Visit visit) {
        const glm::vec3 end = origin + direction * distance;
        RefreshChanged();
        CollectInBounds(ColliderShape::Sphere(origin, radius)
                            .WorldBounds()
                            .Union(ColliderShape::Sphere(end, radius).WorldBounds())
                            .Expanded(CandidateMargin),
                        mask);
        for (Collider* candidate : _candidates) {
            if (!Counts(*candidate)) {
                continue;
            }
            std::optional<RayEntry> contact =
                SweepSphere(EntryOf(*candidate).Shape, radius, origin, direction);
            if (!contact || contact->Distance > distance) {
                continue;
            }
            const glm::vec3 centre = origin + direction * contact->Distance;
            const glm::vec3 point = contact->Distance > 0.0f ? centre - contact->Normal * radius : origin;
            visit(RaycastHit{candidate, point, contact->Normal, contact->Distance});
        }
    }

    bool IsNearer(const RaycastHit& first, const RaycastHit& second) const {
        if (first.Distance != second.Distance) {
            return first.Distance < second.Distance;
        }
        return RegisteredEarlier(first.HitCollider, second.HitCollider);
    }

    void StepBodies(float step) {
        // By index: a component told of its object's move may add a body.
        for (std::size_t index = 0; index < _bodies.size(); ++index) {
            StepBody(*_bodies[index], step);
        }
    }

private:
    struct Entry {
        // None while the slot is free.
        Collider* Owner = nullptr;
        // The layer whose tree holds the proxy.
        int Layer = 0;
        btBroadphaseProxy* Proxy = nullptr;
        // Where the slot stands in its layer's list.
        std::size_t LayerIndex = 0;
        std::uint64_t Serial = 0;
        ColliderShape Shape;
        bool Changed = false;
    };

    struct Wall {
        ColliderShape Shape;
        Bounds Reach;
    };

    static Bounds TreeBounds(const ColliderShape& shape) {
        return shape.WorldBounds().Expanded(CandidateMargin);
    }

    // The trees hold only the layers of the mask; what is left is whether the collider counts.
    static bool Counts(const Collider& collider) { return collider.IsActiveAndEnabled(); }

    // Called with the colliders of layer 0 only.
    static bool IsWall(const Collider& collider) {
        return !collider.IsTrigger() && collider.IsActiveAndEnabled() &&
               !collider.Owner().GetComponent<RigidBody>();
    }

    const Entry& EntryOf(const Collider& collider) const { return _entries[collider._worldSlot]; }

    bool RegisteredEarlier(const Collider* first, const Collider* second) const {
        return EntryOf(*first).Serial < EntryOf(*second).Serial;
    }

    void SortByRegistration(std::vector<Collider*>& colliders) const {
        std::sort(colliders.begin(), colliders.end(),
                  [this](const Collider* a, const Collider* b) { return RegisteredEarlier(a, b); });
    }

    void RefreshChanged() {
        for (std::size_t slot : _changed) {
            Entry& entry = _entries[slot];
            if (!entry.Owner || !entry.Changed) {
                continue;
            }
            entry.Changed = false;
            entry.Shape = entry.Owner->WorldShape();
            Bounds bounds = TreeBounds(entry.Shape);
            _tree.setAabb(entry.Proxy, ToBullet(bounds.Min), ToBullet(bounds.Max), nullptr);
        }
        _changed.clear();
    }

    static int LayerGroup(int layer) { return static_cast<int>(LayerBit(layer)); }

    void JoinLayer(std::size_t slot) {
        Entry& entry = _entries[slot];
        std::vector<std::size_t>& layer = _layerSlots[entry.Layer];
        entry.LayerIndex = layer.size();
        layer.push_back(slot);
    }

    void LeaveLayer(std::size_t slot) {
        std::vector<std::size_t>& layer = _layerSlots[_entries[slot].Layer];
        const std::size_t index = _entries[slot].LayerIndex;
        layer[index] = layer.back();
        _entries[layer[index]].LayerIndex = index;
        layer.pop_back();
    }

    // Whether the mask's layers hold so few colliders that testing each beats walking the tree.
    bool FewInMask(std::uint32_t mask) const {
        std::size_t inMask = 0;
        for (int layer = 0; layer < LayerCount; ++layer) {
            if ((mask & LayerBit(layer)) != 0) {
                inMask += _layerSlots[layer].size();
                if (inMask > FewColliders) {
                    return false;
                }
            }
        }
        return true;
    }

    // Calls `visit(entry)` for every collider on the mask's layers.
    template <class Visit> void ForEachInMask(std::uint32_t mask, Visit visit) const {
        for (int layer = 0; layer < LayerCount; ++layer) {
            if ((mask & LayerBit(layer)) != 0) {
                for (std::size_t slot : _layerSlots[layer]) {
                    visit(_entries[slot]);
                }
            }
        }
    }

    // Gathers the colliders of the mask whose tree bounds meet `bounds`, in no particular order.
    void CollectInBounds(const Bounds& bounds, std::uint32_t mask) {
        _candidates.clear();
        if (FewInMask(mask)) {
            ForEachInMask(mask, [&](const Entry& entry) {
                if (TreeBounds(entry.Shape).Intersects(bounds)) {
                    _candidates.push_back(entry.Owner);
                }
            });
            return;
        }
        CandidateCollector collector(_candidates, mask);
        _tree.aabbTest(ToBullet(bounds.Min), ToBullet(bounds.Max), collector);
    }

    // Gathers the colliders of the mask that the ray of `length` may reach: those whose tree bounds
    // it reaches, or every one of the mask's few.
    void CollectAlongRay(glm::vec3 origin, glm::vec3 direction, float length, std::uint32_t mask) {
        _candidates.clear();
        if (FewInMask(mask)) {
            ForEachInMask(mask, [&](const Entry& entry) { _candidates.push_back(entry.Owner); });
            return;
        }
        CandidateCollector collector(_candidates, mask);
        collector.AimAlong(direction, length);
        _tree.rayTest(ToBullet(origin), ToBullet(origin + direction * length), collector);
    }

    void GatherWalls(const Bounds& reach) {
        _walls.clear();
        CollectInBounds(reach, LayerBit(0));
        std::erase_if(_candidates, [](const Collider* candidate) { return !IsWall(*candidate); });
        SortByRegistration(_candidates);
        for (const Collider* wall : _candidates) {
            const ColliderShape& shape = EntryOf(*wall).Shape;
            _walls.push_back({shape, shape.WorldBounds()});
        }
    }

    // Pushes the body, standing at `offset` from where it started, out of every wall it is in.
    bool PushOutOfWalls(const ColliderShape& body, glm::vec3& offset) const {
        bool pushed = false;
        for (int pass = 0; pass < MostPushPasses; ++pass) {
            bool pushedThisPass = false;
            for (const Wall& wall : _walls) {
                ColliderShape here = body.Translated(offset);
                if (!here.WorldBounds().Intersects(wall.Reach)) {
                    continue;
                }
                if (std::optional<glm::vec3> push = PenetrationPush(here, wall.Shape)) {
                    offset += *push;
                    pushedThisPass = true;
                }
            }
            if (!pushedThisPass) {
                break;
            }
            pushed = true;
        }
        return pushed;
    }

    WalkResult Walk(const ColliderShape& body, glm::vec3 motion) {
        RefreshChanged();
        float distance = glm::length(motion);
        float longestStep = std::max(StepShareOfExtent * body.SmallestExtent(), ShortestStep);
        GatherWalls(body.WorldBounds().Expanded(distance + longestStep));
        if (_walls.empty()) {
            return {motion, false};
        }
        int steps = std::clamp(static_cast<int>(std::ceil(distance / longestStep)), 1, MostSteps);
        glm::vec3 stride = motion / static_cast<float>(steps);
        WalkResult result;
        for (int step = 0; step < steps; ++step) {
            result.Offset += stride;
            result.Pushed = PushOutOfWalls(body, result.Offset) || result.Pushed;
        }
        return result;
    }

    void StepBody(RigidBody& body, float step) {
        std::optional<glm::vec3> target = std::exchange(body._pendingMove, std::nullopt);
        if (!body.IsActiveAndEnabled()) {
            return;
        }
        Transform& transform = body.GetTransform();
        if (body.IsKinematic()) {
            if (target) {
                transform.SetPosition(*target);
            }
            return;
        }
        glm::vec3 start = transform.Position();
        glm::vec3 motion = target ? *target - start : body.Velocity() * step;
        glm::vec3 unobstructed = target ? *target : start + motion;
        Collider* own = body.OwnCollider();
        WalkResult walk = own ? Walk(own->WorldShape(), motion) : WalkResult{motion, false};
        if (walk.Pushed) {
            transform.SetPosition(start + walk.Offset);
        } else if (motion != glm::vec3(0.0f)) {
            transform.SetPosition(unobstructed);
        }
    }

    static constexpr int LayerCount = 32;
    // Up to this many colliders on a query's layers are tested one by one.
    static constexpr std::size_t FewColliders = 8;

    btNullPairCache _pairs;
    btDbvtBroadphase _tree{&_pairs};
    // The registered slots of each layer, in no particular order.
    std::array<std::vector<std::size_t>, LayerCount> _layerSlots;
    std::vector<Entry> _entries;
    std::vector<std::size_t> _freeSlots;
    std::vector<std::size_t> _changed;
    std::uint64_t _nextSerial = 1;
    std::vector<RigidBody*> _bodies;
    // Scratch space kept between calls so that warm queries allocate nothing.
    std::vector<Collider*> _candidates;
    std::vector<Wall> _walls;
};

PhysicsWorld::PhysicsWorld() : _impl(std::make_unique<Impl>()) {
}

PhysicsWorld::~PhysicsWorld() = default;

std::size_t PhysicsWorld::OverlapSphere(glm::vec3 center, float radius, std::uint32_t mask,
                                        std::vector<Collider*>& found) {
    if (!(radius >= 0.0f)) {
        found.clear();
        return 0;
    }
    return _impl->Overlap(ColliderShape::Sphere(center, radius), mask, found);
}

std::size_t PhysicsWorld::OverlapBox(glm::vec3 center, glm::vec3 halfExtents, glm::quat rotation,
                                     std::uint32_t mask, std::vector<Collider*>& found) {
    return _impl->Overlap(ColliderShape::Box(center, rotation, halfExtents), mask, found);
}

std::optional<RaycastHit> PhysicsWorld::Raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance,
                                                std::uint32_t mask) {
    std::optional<RaycastHit> nearest;
    _impl->ForEachRayHit(origin, direction, maxDistance, mask, [&](const RaycastHit& hit) {
        if (!nearest || _impl->IsNearer(hit, *nearest)) {
            nearest = hit;
        }
    });
    return nearest;
}

std::size_t PhysicsWorld::RaycastAll(glm::vec3 origin, glm::vec3 direction, float maxDistance,
                                     std::uint32_t mask, std::vector<RaycastHit>& hits) {
    hits.clear();
    _impl->ForEachRayHit(origin, direction, maxDistance, mask,
                         [&](const RaycastHit& hit) { hits.push_back(hit); });
    std::sort(hits.begin(), hits.end(),
              [this](const RaycastHit& a, const RaycastHit& b) { return _impl->IsNearer(a, b); });
    return hits.size();
}

std::size_t PhysicsWorld::SphereCastAll(glm::vec3 origin, float radius, glm::vec3 direction, float distance,
                                        std::uint32_t mask, std::vector<RaycastHit>& hits) {
    hits.clear();
    if (!(radius >= 0.0f) || !(distance >= 0.0f)) {
        return 0;
    }
    const float length = glm::length(direction);
    direction = length > 0.0f ? direction / length : glm::vec3(0.0f);
    _impl->ForEachSweepHit(origin, radius, direction,
                           length > 0.0f ? std::min(distance, MaxRayDistance) : 0.0f, mask,
                           [&](const RaycastHit& hit) { hits.push_back(hit); });
    std::sort(hits.begin(), hits.end(),
              [this](const RaycastHit& a, const RaycastHit& b) { return _impl->IsNearer(a, b); });
    return hits.size();
}

std::optional<RaycastHit> PhysicsWorld::SphereCast(glm::vec3 origin, float radius, glm::vec3 direction,
                                                   float distance, std::uint32_t mask) {
    if (!(radius >= 0.0f) || !(distance >= 0.0f)) {
        return std::nullopt;
    }
    const float length = glm::length(direction);
    direction = length > 0.0f ? direction / length : glm::vec3(0.0f);
    std::optional<RaycastHit> nearest;
    _impl->ForEachSweepHit(origin, radius, direction,
                           length > 0.0f ? std::min(distance, MaxRayDistance) : 0.0f, mask,
                           [&](const RaycastHit& hit) {
                               if (!nearest || _impl->IsNearer(hit, *nearest)) {
                                   nearest = hit;
                               }
                           });
    return nearest;
}

void PhysicsWorld::AfterPhysicsTick(float step) {
    _impl->StepBodies(step);
}

void PhysicsWorld::Add(Collider& collider) {
    _impl->Add(*this, collider);
}

void PhysicsWorld::Remove(Collider& collider) {
    _impl->Remove(collider);
}

void PhysicsWorld::MarkChanged(const Collider& collider) {
    _impl->MarkChanged(collider);
}

void PhysicsWorld::ChangeLayer(const Collider& collider) {
    _impl->ChangeLayer(collider);
}

void PhysicsWorld::Add(RigidBody& body) {
    _impl->Add(*this, body);
}

void PhysicsWorld::Remove(RigidBody& body) {
    _impl->Remove(body);
}

} // namespace roomfall

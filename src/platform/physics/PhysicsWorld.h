#pragma once

#include "physics/RaycastHit.h"
#include "scene/SceneSystem.h"

#include <cstddef>
#include <cstdint>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <optional>
#include <vector>

namespace roomfall {

class Collider;
class RigidBody;

// The scene's collision world: overlap and ray queries over its colliders, and the physics step
// that moves rigid bodies (see RigidBody).
//
// Queries see a collider only while its object is active in the hierarchy and the collider is
// enabled, and only when its object's layer is in the query's mask (bit n for layer n). Triggers
// are found like any collider. A collider moved, turned or rescaled since the last query is seen
// where it is now.
//
// Overlap queries replace the contents of the caller's vector with every collider that shares a
// point with the query's solid (touching counts), in ascending order of registration: the
// collider created first comes first, whatever was destroyed or created since. A caller that
// keeps its vector allocates nothing once the vector has grown.
class PhysicsWorld final : public SceneSystem {
public:
    static constexpr std::uint32_t AllLayers = 0xFFFFFFFFu;
    // Rays with the default mask pass through colliders on this layer.
    static constexpr int IgnoreRaycastLayer = 2;
    static constexpr std::uint32_t DefaultRaycastMask = AllLayers & ~(1u << IgnoreRaycastLayer);

    static constexpr std::uint32_t LayerBit(int layer) { return 1u << layer; }
    static constexpr float MaxRayDistance = 1.0e6f;

    PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;
    ~PhysicsWorld() override;

    // Returns the number of colliders found.
    std::size_t OverlapSphere(glm::vec3 center, float radius, std::uint32_t mask,
                              std::vector<Collider*>& found);
    // A box of the given half extents around `center`, turned by `rotation`.
    std::size_t OverlapBox(glm::vec3 center, glm::vec3 halfExtents, glm::quat rotation, std::uint32_t mask,
                           std::vector<Collider*>& found);

    // The nearest collider that the ray enters within `maxDistance` of `origin`; equally near hits
    // go to the collider registered first. `direction` need not be of unit length; a zero
    // direction hits nothing. A ray hits a collider where it enters it: a ray whose origin lies
    // inside a collider does not hit that collider (so a ground check cast from a character's
    // feet passes out of the character's own capsule), while one that starts on a collider's
    // surface, or within 1e-4 inside it, and goes in hits it at distance 0. Rays reach at most
    // MaxRayDistance.
    std::optional<RaycastHit> Raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance,
                                      std::uint32_t mask = DefaultRaycastMask);
    // Every collider the ray enters within `maxDistance`, nearest first, equally near ones in
    // order of registration; replaces the contents of `hits`.
    std::size_t RaycastAll(glm::vec3 origin, glm::vec3 direction, float maxDistance, std::uint32_t mask,
                           std::vector<RaycastHit>& hits);
    // Every collider that a sphere of `radius` meets while its centre moves from `origin` along
    // `direction` by `distance`, in the order met: by the distance moved at first contact, equally
    // near ones in order of registration; replaces the contents of `hits`. Unlike a ray, the sphere
    // meets a collider it already touches at its start, at distance 0, with the point at `origin`
    // and the normal against the motion; otherwise the point is where the two touch. A zero
    // direction or distance finds what the sphere touches where it stands, so a projectile that
    // moves in steps and sweeps each step finds everything along its path, however fast it flies.
    std::size_t SphereCastAll(glm::vec3 origin, float radius, glm::vec3 direction, float distance,
                              std::uint32_t mask, std::vector<RaycastHit>& hits);
    // The first collider SphereCastAll would give; nothing when it would give none.
    std::optional<RaycastHit> SphereCast(glm::vec3 origin, float radius, glm::vec3 direction, float distance,
                                         std::uint32_t mask);

    // Moves every rigid body, in order of registration.
    void AfterPhysicsTick(float step) override;

private:
    friend class Collider;
    friend class RigidBody;
    class Impl;

    void Add(Collider& collider);
    void Remove(Collider& collider);
    void MarkChanged(const Collider& collider);
    // The collider's object moved to another layer.
    void ChangeLayer(const Collider& collider);
    void Add(RigidBody& body);
    void Remove(RigidBody& body);

    std::unique_ptr<Impl> _impl;
};

} // namespace roomfall

/*
 * Sets up a scene with a physics world for the physics tests and turns query results into object
 * names that are easy to compare. Place creates the object, and AddSphere and AddBox put a
 * collider of the given size on it. The overlap helpers share one result list, which NamesOf
 * copies into strings in the order the world reported.
 */
#include "platform/physics/PhysicsFixture.h"

#include "platform/physics/PhysicsComponents.h"
#include "platform/time/Time.h"

#include <memory>

namespace roomfall {

PhysicsFixture::PhysicsFixture() : _world(GetScene().AddSystem(std::make_unique<PhysicsWorld>())) {
    RegisterPhysicsComponents(Registry());
}

GameObject& PhysicsFixture::Place(const std::string& name, glm::vec3 position, int layer,
                                  GameObject* parent) {
    GameObject& object = GetScene().CreateObject(name, parent);
    // Layer and position are set before AddSphere or AddBox adds the collider, so it starts out in
    // its final place.
    object.SetLayer(layer);
    object.GetTransform().SetPosition(position);
    return object;
}

SphereCollider& PhysicsFixture::AddSphere(const std::string& name, glm::vec3 position, float radius,
                                          int layer) {
    auto& sphere = Place(name, position, layer).AddComponent<SphereCollider>();
    sphere.SetRadius(radius);
    return sphere;
}

BoxCollider& PhysicsFixture::AddBox(const std::string& name, glm::vec3 position, glm::vec3 size, int layer) {
    auto& box = Place(name, position, layer).AddComponent<BoxCollider>();
    box.SetSize(size);
    return box;
}

std::vector<std::string> PhysicsFixture::SphereOverlap(glm::vec3 center, float radius, std::uint32_t mask) {
    // The list is reused by the next overlap query, so callers get names and not the list itself.
    _world.OverlapSphere(center, radius, mask, _found);
    return NamesOf(_found);
}

std::vector<std::string> PhysicsFixture::BoxOverlap(glm::vec3 center, glm::vec3 halfExtents,
                                                    glm::quat rotation, std::uint32_t mask) {
    _world.OverlapBox(center, halfExtents, rotation, mask, _found);
    return NamesOf(_found);
}

std::string PhysicsFixture::RayHit(glm::vec3 origin, glm::vec3 direction, float maxDistance,
                                   std::uint32_t mask) {
    std::optional<RaycastHit> hit = _world.Raycast(origin, direction, maxDistance, mask);
    // An object with an empty name would look like a miss, so name whatever a ray may hit.
    return hit ? hit->HitCollider->Owner().Name() : "";
}

void PhysicsFixture::StepPhysics(int ticks) {
    // Each frame lasts exactly one physics step, so frames and steps stay in line.
    StepFrames(ticks, Time::PhysicsStepSeconds);
}

std::vector<std::string> PhysicsFixture::NamesOf(const std::vector<Collider*>& colliders) const {
    std::vector<std::string> names;
    for (const Collider* collider : colliders) {
        // An object with two colliders in the result is named twice.
        names.push_back(collider->Owner().Name());
    }
    return names;
}

} // namespace roomfall

#pragma once

#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/scene/SceneFixture.h"

#include <glm/vec3.hpp>
#include <string>
#include <vector>

namespace roomfall {

// A scene with a physics world and the physics components registered, with helpers that place
// named colliders and run queries that answer with the names of the objects found.
class PhysicsFixture : public SceneFixture {
protected:
    PhysicsFixture();

    PhysicsWorld& World() { return _world; }

    GameObject& Place(const std::string& name, glm::vec3 position, int layer = 0,
                      GameObject* parent = nullptr);
    SphereCollider& AddSphere(const std::string& name, glm::vec3 position, float radius, int layer = 0);
    BoxCollider& AddBox(const std::string& name, glm::vec3 position, glm::vec3 size, int layer = 0);

    std::vector<std::string> SphereOverlap(glm::vec3 center, float radius,
                                           std::uint32_t mask = PhysicsWorld::AllLayers);
    std::vector<std::string> BoxOverlap(glm::vec3 center, glm::vec3 halfExtents, glm::quat rotation,
                                        std::uint32_t mask = PhysicsWorld::AllLayers);
    // The name of the object the ray hits first, or "" for none.
    std::string RayHit(glm::vec3 origin, glm::vec3 direction, float maxDistance,
                       std::uint32_t mask = PhysicsWorld::DefaultRaycastMask);

    // Runs `ticks` physics steps, one frame each.
    void StepPhysics(int ticks = 1);

private:
    std::vector<std::string> NamesOf(const std::vector<Collider*>& colliders) const;

    PhysicsWorld& _world;
    std::vector<Collider*> _found;
};

} // namespace roomfall

#pragma once

#include "platform/navigation/NavigationAgent.h"
#include "platform/navigation/NavigationObstacle.h"
#include "platform/navigation/NavigationSurface.h"
#include "platform/navigation/NavigationWalkable.h"
#include "platform/navigation/NavigationWorld.h"
#include "platform/scene/SceneFixture.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <string>
#include <vector>

namespace roomfall {

// A box in the local space of a piece's root: centre and full size.
struct LocalBox {
    glm::vec3 Center;
    glm::vec3 Size;
};

// A scene with a navigation world whose crowd starts with room for two agents (so tests with more
// agents make it grow), with helpers that lay out level pieces and agents.
class NavigationFixture : public SceneFixture {
protected:
    NavigationFixture();

    NavigationWorld& World() { return _world; }

    // A piece rooted at `position`: a floor slab whose top is at the root's height, with
    // `floorSize` across (x, z), and the obstacles as children. Built at once unless told not to.
    GameObject& AddPiece(const std::string& name, glm::vec3 position, glm::vec2 floorSize,
                         const std::vector<LocalBox>& obstacles = {}, bool build = true);
    NavigationAgent& AddAgent(glm::vec3 position, float speed = 3.5f);

    // Steps frames until the agent stands within `distance` of `point` on the ground plane;
    // returns the frames stepped, or -1 after `limit` frames.
    int WalkUntilNear(const NavigationAgent& agent, glm::vec3 point, float distance, int limit);
    // Sets a registered field the way content does.
    template <class Value> void SetField(Component& component, const char* field, Value value) {
        Registry().TypeOf(component).FindField(field)->Of<Value>(component) = value;
    }
    static float GroundDistance(glm::vec3 a, glm::vec3 b);
    static glm::vec3 PositionOf(const NavigationAgent& agent);

private:
    NavigationWorld& _world;
};

} // namespace roomfall

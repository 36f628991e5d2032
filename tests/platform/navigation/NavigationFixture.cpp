/*
 * Sets up a scene with a navigation world and puts level pieces and walking agents into it for the
 * navigation tests. The constructor adds the world and registers the components first, since the
 * helpers and SetField work through both. AddPiece creates the root, floor and obstacles and then
 * builds, while WalkUntilNear steps frames and measures the agent's progress on the ground plane.
 */
#include "platform/navigation/NavigationFixture.h"

#include "platform/navigation/NavigationComponents.h"

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <memory>

namespace roomfall {

namespace {

NavigationSettings SmallCrowd() {
    NavigationSettings settings;
    settings.InitialAgentCapacity = 2;
    return settings;
}

} // namespace

NavigationFixture::NavigationFixture()
    : _world(GetScene().AddSystem(std::make_unique<NavigationWorld>(SmallCrowd()))) {
    RegisterNavigationComponents(Registry());
}

GameObject& NavigationFixture::AddPiece(const std::string& name, glm::vec3 position, glm::vec2 floorSize,
                                        const std::vector<LocalBox>& obstacles, bool build) {
    GameObject& root = GetScene().CreateObject(name);
    root.GetTransform().SetPosition(position);
    // A centre of -0.25 and a height of 0.5 span y from -0.5 to 0 below the root. floorSize.y is
    // the extent along z.
    root.AddChild("Floor").AddComponent<NavigationWalkable>().SetBox({0.0f, -0.25f, 0.0f},
                                                                     {floorSize.x, 0.5f, floorSize.y});
    for (const LocalBox& box : obstacles) {
        root.AddChild("Obstacle").AddComponent<NavigationObstacle>().SetBox(box.Center, box.Size);
    }
    auto& surface = root.AddComponent<NavigationSurface>();
    // Building comes last, when the floor and obstacles exist. Pass false to change or reparent
    // the piece first.
    if (build) {
        surface.Build();
    }
    return root;
}

NavigationAgent& NavigationFixture::AddAgent(glm::vec3 position, float speed) {
    GameObject& object = GetScene().CreateObject("Agent");
    object.GetTransform().SetPosition(position);
    auto& agent = object.AddComponent<NavigationAgent>();
    agent.SetSpeed(speed);
    return agent;
}

int NavigationFixture::WalkUntilNear(const NavigationAgent& agent, glm::vec3 point, float distance,
                                     int limit) {
    // The condition reads the agent's position anew at each check, so the agent must outlive the
    // walk.
    return StepUntil([&] { return GroundDistance(PositionOf(agent), point) <= distance; }, limit);
}

float NavigationFixture::GroundDistance(glm::vec3 a, glm::vec3 b) {
    // Height is dropped: (0, 5, 0) and (3, 0, 4) are 5 apart.
    return glm::distance(glm::vec2(a.x, a.z), glm::vec2(b.x, b.z));
}

glm::vec3 NavigationFixture::PositionOf(const NavigationAgent& agent) {
    return agent.GetTransform().Position();
}

} // namespace roomfall

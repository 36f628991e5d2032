#pragma once

#include <glm/vec3.hpp>
#include <vector>

namespace roomfall {

class NavigationWorld;

// A walk to a goal along the navigation mesh, around walls and obstacles: the corners of the
// shortest path, planned again when the goal moves and every few frames (the mesh grows and
// shrinks as level pieces dock and go), and the corner to head for next. Where no path joins the
// two points (the player or the goal off the mesh) it heads straight for the goal.
class RouteFollower {
public:
    // A corner nearer than this along the ground counts as reached.
    static constexpr float CornerReach = 0.35f;
    static constexpr int ReplanFrames = 10;
    static constexpr float GoalMoveReplan = 0.5f;

    // The point to walk toward now, standing at `position`, to reach `goal`.
    glm::vec3 NextPoint(const NavigationWorld* navigation, glm::vec3 position, glm::vec3 goal);

    // The corners of the path planned last, from the start; empty when there is none.
    const std::vector<glm::vec3>& Corners() const { return _corners; }

private:
    void Plan(const NavigationWorld* navigation, glm::vec3 position, glm::vec3 goal);

    std::vector<glm::vec3> _corners;
    glm::vec3 _plannedGoal{0.0f};
    int _framesSincePlan = 0;
    bool _planned = false;
};

} // namespace roomfall

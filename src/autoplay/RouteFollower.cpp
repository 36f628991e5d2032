#include "autoplay/RouteFollower.h"

#include "platform/math/VectorMath.h"
#include "platform/navigation/NavigationWorld.h"

namespace roomfall {

glm::vec3 RouteFollower::NextPoint(const NavigationWorld* navigation, glm::vec3 position, glm::vec3 goal) {
    // The counter rises only once a plan exists, so an unmoved goal is planned again on the tenth
    // call after the last plan.
    if (!_planned || ++_framesSincePlan >= ReplanFrames ||
        GroundDistance(goal, _plannedGoal) > GoalMoveReplan) {
        Plan(navigation, position, goal);
    }
    if (_corners.empty()) {
        return goal;
    }
    // The first corner is where the path starts; the walk heads for the first one not yet reached.
    for (std::size_t corner = 1; corner < _corners.size(); ++corner) {
        if (GroundDistance(_corners[corner], position) > CornerReach) {
            return _corners[corner];
        }
    }
    return goal;
}

void RouteFollower::Plan(const NavigationWorld* navigation, glm::vec3 position, glm::vec3 goal) {
    _planned = true;
    _framesSincePlan = 0;
    _plannedGoal = goal;
    // Corners are cleared on failure so that NextPoint heads for the goal itself.
    if (!navigation || !navigation->FindPath(position, goal, _corners)) {
        _corners.clear();
    }
}

} // namespace roomfall

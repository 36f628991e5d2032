#include "progression/PickableController.h"

namespace roomfall {

void PickableController::GetPickable(GameObject& player, GameObject& pickup) {
    (void)player;
    (void)pickup;
}

void PickableController::AddResource(PIckableType type, glm::vec3 position, float value, bool isRngPos) {
    _requests.push_back({type, position, value, isRngPos});
}

} // namespace roomfall

#include "level/DangerLineRotatable.h"

#include "level/HazardTurn.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Scene.h"

namespace roomfall {

void DangerLineRotatable::Describe(TypeBuilder& type) {
    DangerController::Describe(type);
    type.Field("_rotatable", &DangerLineRotatable::_rotatable);
}

void DangerLineRotatable::Init() {
    DangerController::Init();
    if (GameObject* rotatable = _rotatable.Get()) {
        TurnToDrawnHeading(*rotatable);
    }
}

void DangerLineRotatable::OnTick() {
    if (GameObject* rotatable = _rotatable.Get(); rotatable && IsReady()) {
        TurnAboutVertical(*rotatable, _speed * GetScene().GetTime().DeltaTime());
    }
    DangerController::OnTick();
}

} // namespace roomfall

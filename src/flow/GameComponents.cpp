#include "flow/GameComponents.h"

#include "flow/GameCanvas.h"
#include "flow/GameOver.h"
#include "flow/LevelManager.h"
#include "flow/Menu.h"
#include "flow/NewBehaviourScript.h"
#include "platform/scene/ComponentRegistry.h"
#include "player/PlayerController.h"
#include "presentation/PlayerView.h"

namespace roomfall {

void RegisterGameComponents(ComponentRegistry& registry) {
    registry.Register<LevelManager>("LevelManager");
    registry.Register<GameOver>("GameOver");
    registry.Register<GameCanvas>("GameCanvas");
    registry.Register<Menu>("Menu");
    registry.Register<NewBehaviourScript>("NewBehaviourScript");
    registry.Register<PlayerController>("PlayerController");
    registry.Register<PlayerView>("PlayerView");
}

} // namespace roomfall

/*
 * Ties the game's types to the names the registry knows them by; behaviours, a plain struct and
 * data records each go through their own call. It also supplies the rule for the content library
 * to check.
 */
#include "flow/GameComponents.h"

#include "enemies/EnemyData.h"
#include "enemies/EnemyList.h"
#include "flow/GameCanvas.h"
#include "flow/GameOver.h"
#include "flow/LevelManager.h"
#include "flow/Menu.h"
#include "flow/NewBehaviourScript.h"
#include "level/RoomContentRules.h"
#include "level/RoomData.h"
#include "platform/scene/ComponentRegistry.h"
#include "player/PlayerController.h"
#include "presentation/PlayerView.h"
#include "progression/PickableDrop.h"
#include "progression/UpgradeData.h"
#include "weapons/WeaponData.h"

namespace roomfall {

void RegisterGameComponents(ComponentRegistry& registry) {
    // The string, not the C++ name, identifies the type, so renaming a class need not change it.
    registry.Register<LevelManager>("LevelManager");
    registry.Register<GameOver>("GameOver");
    registry.Register<GameCanvas>("GameCanvas");
    // This type and `NewBehaviourScript` add no members of their own, so there is nothing to
    // describe beyond the name.
    registry.Register<Menu>("Menu");
    registry.Register<NewBehaviourScript>("NewBehaviourScript");
    registry.Register<PlayerController>("PlayerController");
    registry.Register<PlayerView>("PlayerView");

    registry.RegisterStruct<PickableDrop>("PickableDrop");
    registry.RegisterRecord<RoomData>("RoomData");
    registry.RegisterRecord<WeaponData>("WeaponData");
    registry.RegisterRecord<EnemyData>("EnemyData");
    registry.RegisterRecord<EnemyList>("EnemyList");
    registry.RegisterRecord<UpgradeData>("UpgradeData");
}

std::vector<ContentLibrary::Rule> GameContentRules() {
    // The rule is passed on as a function; it is not called here.
    return {CheckInvasionRoomExists};
}

} // namespace roomfall

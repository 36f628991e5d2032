#include "game/GameComponents.h"

#include "enemies/EnemyBody.h"
#include "enemies/EnemyContentRules.h"
#include "enemies/EnemyController.h"
#include "enemies/EnemyData.h"
#include "enemies/EnemyList.h"
#include "enemies/EnemySpawner.h"
#include "flow/GameCanvas.h"
#include "flow/GameOver.h"
#include "flow/LevelManager.h"
#include "flow/Menu.h"
#include "flow/MuteToggle.h"
#include "flow/NewBehaviourScript.h"
#include "level/DoorDefault.h"
#include "level/DoorDoubleDefault.h"
#include "level/LevelBar.h"
#include "level/LevelContentRules.h"
#include "level/LevelController.h"
#include "level/RoomContentRules.h"
#include "level/RoomController.h"
#include "level/RoomData.h"
#include "level/RoomFork.h"
#include "level/RoomFree.h"
#include "level/RoomSurvive.h"
#include "level/RoomTunnel.h"
#include "level/RoomUnlockDoor.h"
#include "platform/scene/ComponentRegistry.h"
#include "player/PlayerController.h"
#include "presentation/AmmoBar.h"
#include "presentation/HealthBar.h"
#include "presentation/InteractBar.h"
#include "presentation/PlayerView.h"
#include "progression/Chest.h"
#include "progression/PickableController.h"
#include "progression/PickableDrop.h"
#include "progression/Shop.h"
#include "progression/ShopBio.h"
#include "progression/ShopCardUpgrade.h"
#include "progression/ShopCardWeapon.h"
#include "progression/UpgradeCard.h"
#include "progression/UpgradeData.h"
#include "progression/UpgradesController.h"
#include "progression/WeaponShopCard.h"
#include "progression/WeaponSwitchUI.h"
#include "progression/XPBar.h"
#include "weapons/Blastgun.h"
#include "weapons/Gigagun.h"
#include "weapons/Weapon.h"
#include "weapons/WeaponCadence.h"
#include "weapons/WeaponContentRules.h"
#include "weapons/WeaponData.h"

namespace roomfall {

void RegisterGameComponents(ComponentRegistry& registry) {
    registry.Register<LevelManager>("LevelManager");
    registry.Register<GameOver>("GameOver");
    registry.Register<GameCanvas>("GameCanvas");
    registry.Register<Menu>("Menu");
    registry.Register<MuteToggle>("MuteToggle");
    registry.Register<NewBehaviourScript>("NewBehaviourScript");
    registry.Register<PlayerController>("PlayerController");
    registry.Register<PlayerView>("PlayerView");
    registry.Register<Weapon>("Weapon");
    registry.Register<Blastgun>("Blastgun");
    registry.Register<Gigagun>("Gigagun");
    registry.Register<WeaponCadence>("WeaponCadence");
    registry.Register<EnemyController>("EnemyController");
    // A copy of a registered enemy's body starts unmarked, as a body of no enemy.
    registry.Register<EnemyBody>("EnemyBody");
    registry.Register<EnemySpawner>("EnemySpawner");
    registry.Register<RoomController>("RoomController");
    registry.Register<RoomFree>("RoomFree");
    registry.Register<RoomTunnel>("RoomTunnel");
    registry.Register<RoomSurvive>("RoomSurvive");
    registry.Register<RoomFork>("RoomFork");
    registry.Register<LevelController>("LevelController");
    registry.Register<LevelBar>("LevelBar");
    registry.Register<DoorDefault>("DoorDefault");
    registry.Register<DoorDoubleDefault>("DoorDoubleDefault");
    registry.Register<RoomUnlockDoor>("RoomUnlockDoor");
    registry.Register<UpgradesController>("UpgradesController");
    registry.Register<UpgradeCard>("UpgradeCard");
    registry.Register<XPBar>("XPBar");
    registry.Register<WeaponSwitchUI>("WeaponSwitchUI");
    registry.Register<HealthBar>("HealthBar");
    registry.Register<AmmoBar>("AmmoBar");
    registry.Register<InteractBar>("InteractBar");
    registry.Register<PickableController>("PickableController");
    registry.Register<Chest>("Chest");
    registry.Register<Shop>("Shop");
    registry.Register<ShopCardUpgrade>("ShopCardUpgrade");
    registry.Register<ShopCardWeapon>("ShopCardWeapon");
    registry.Register<ShopBio>("ShopBio");
    registry.Register<WeaponShopCard>("WeaponShopCard");

    registry.RegisterStruct<PickableDrop>("PickableDrop");
    registry.RegisterRecord<RoomData>("RoomData");
    registry.RegisterRecord<WeaponData>("WeaponData");
    registry.RegisterRecord<EnemyData>("EnemyData");
    registry.RegisterRecord<EnemyList>("EnemyList");
    registry.RegisterRecord<UpgradeData>("UpgradeData");
}

std::vector<ContentLibrary::Rule> GameContentRules() {
    return {CheckInvasionRoomExists,   CheckRoomWeights, CheckForkOffers,
            CheckSurvivalRoomsCanFill, CheckGunRecords,  CheckEnemyBodies};
}

} // namespace roomfall

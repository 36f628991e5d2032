/*
 * Ties the game's C++ types to the name strings they are registered under, and lists the checks
 * for its content. RegisterGameComponents fills the registry it is given through one helper per
 * area: components go in with Register, structs held in content lists with RegisterStruct and data
 * records with RegisterRecord. GameContentRules is separate from this; it hands back a list of
 * rule functions and runs none of them itself.
 */
#include "game/GameComponents.h"

#include "enemies/BossGatling.h"
#include "enemies/BossRocket.h"
#include "enemies/BossSummoner.h"
#include "enemies/EnemyBody.h"
#include "enemies/EnemyContentRules.h"
#include "enemies/EnemyController.h"
#include "enemies/EnemyList.h"
#include "enemies/EnemySpawner.h"
#include "flow/GameCanvas.h"
#include "flow/GameOver.h"
#include "flow/GameSounds.h"
#include "flow/LevelManager.h"
#include "flow/Menu.h"
#include "flow/MuteToggle.h"
#include "level/DangerController.h"
#include "level/DangerLines.h"
#include "level/DangerTurning.h"
#include "level/DoorDefault.h"
#include "level/DoorDoubleDefault.h"
#include "level/DoorInfoPanel.h"
#include "level/HealArea.h"
#include "level/LevelBar.h"
#include "level/LevelContentRules.h"
#include "level/LevelController.h"
#include "level/RoomBoss.h"
#include "level/RoomContentRules.h"
#include "level/RoomController.h"
#include "level/RoomDanger.h"
#include "level/RoomFork.h"
#include "level/RoomFree.h"
#include "level/RoomStarter.h"
#include "level/RoomSurvive.h"
#include "level/RoomTunnel.h"
#include "level/RoomUnlockDoor.h"
#include "platform/scene/ComponentRegistry.h"
#include "player/PlayerController.h"
#include "player/WeaponCadence.h"
#include "presentation/AmmoBar.h"
#include "presentation/HealthBar.h"
#include "presentation/HurtFlash.h"
#include "presentation/InteractBar.h"
#include "presentation/PlayerView.h"
#include "presentation/TouchStick.h"
#include "progression/Chest.h"
#include "progression/IconContentRules.h"
#include "progression/PickableController.h"
#include "progression/Shop.h"
#include "progression/ShopBio.h"
#include "progression/ShopCardUpgrade.h"
#include "progression/ShopCardWeapon.h"
#include "progression/UpgradeCard.h"
#include "progression/UpgradeStrip.h"
#include "progression/UpgradesController.h"
#include "progression/WeaponShopCard.h"
#include "progression/WeaponSwitchUI.h"
#include "progression/XPBar.h"
#include "vocabulary/EnemyData.h"
#include "vocabulary/PickableDrop.h"
#include "vocabulary/RoomData.h"
#include "vocabulary/UpgradeData.h"
#include "vocabulary/WeaponData.h"
#include "weapons/Blastgun.h"
#include "weapons/Flamegun.h"
#include "weapons/Gigagun.h"
#include "weapons/Lasergun.h"
#include "weapons/Rocketgun.h"
#include "weapons/Teslagun.h"
#include "weapons/Weapon.h"
#include "weapons/WeaponContentRules.h"

namespace roomfall {

namespace {

// The game flow: the level manager, the end screen, sounds, canvas and menu.
void RegisterFlowTypes(ComponentRegistry& registry) {
    // The name is a plain string and not derived from the class, so the compiler does not notice
    // when the two drift apart. A class can be renamed in C++ with its registered name left as it
    // is; changing the string changes what a lookup by name has to ask for.
    registry.Register<LevelManager>("LevelManager");
    registry.Register<GameOver>("GameOver");
    registry.Register<GameSounds>("GameSounds");
    registry.Register<GameCanvas>("GameCanvas");
    registry.Register<Menu>("Menu");
    registry.Register<MuteToggle>("MuteToggle");
}

// The player, its view and the guns.
void RegisterPlayerTypes(ComponentRegistry& registry) {
    registry.Register<PlayerController>("PlayerController");
    registry.Register<PlayerView>("PlayerView");
    registry.Register<Weapon>("Weapon");
    registry.Register<Blastgun>("Blastgun");
    registry.Register<Gigagun>("Gigagun");
    registry.Register<Teslagun>("Teslagun");
    registry.Register<Flamegun>("Flamegun");
    registry.Register<Lasergun>("Lasergun");
    registry.Register<Rocketgun>("Rocketgun");
    registry.Register<WeaponCadence>("WeaponCadence");
}

// Enemies and bosses.
void RegisterEnemyTypes(ComponentRegistry& registry) {
    registry.Register<EnemyController>("EnemyController");
    // A copy of a registered enemy's body starts unmarked, as a body of no enemy.
    registry.Register<EnemyBody>("EnemyBody");
    registry.Register<BossRocket>("BossRocket");
    registry.Register<EnemySpawner>("EnemySpawner");
    registry.Register<BossSummoner>("BossSummoner");
    registry.Register<BossGatling>("BossGatling");
}

// Rooms, hazards, forks, doors and the level chain.
void RegisterLevelTypes(ComponentRegistry& registry) {
    registry.Register<RoomController>("RoomController");
    registry.Register<RoomFree>("RoomFree");
    registry.Register<RoomTunnel>("RoomTunnel");
    registry.Register<RoomSurvive>("RoomSurvive");
    registry.Register<RoomBoss>("RoomBoss");
    registry.Register<RoomStarter>("RoomStarter");
    registry.Register<RoomDanger>("RoomDanger");
    // Registered beside its variants because it works on its own: a plain one stands still and
    // hurts through its boxes.
    registry.Register<DangerController>("DangerController");
    // This type and DangerRing are aliases of two instantiations of one template, DangerTurning.
    // The separate names let content choose whether a hazard turns before or after its boxes are
    // tested.
    registry.Register<DangerLineRotatable>("DangerLineRotatable");
    registry.Register<DangerRing>("DangerRing");
    registry.Register<DangerLines>("DangerLines");
    registry.Register<HealArea>("HealArea");
    registry.Register<RoomFork>("RoomFork");
    registry.Register<LevelController>("LevelController");
    registry.Register<LevelBar>("LevelBar");
    // Besides its fields and methods, this type describes DoorOpen and DoorClose as timed calls,
    // since it starts both by name.
    registry.Register<DoorDefault>("DoorDefault");
    registry.Register<DoorDoubleDefault>("DoorDoubleDefault");
    registry.Register<RoomUnlockDoor>("RoomUnlockDoor");
    registry.Register<DoorInfoPanel>("DoorInfoPanel");
}

// Upgrade cards and the HUD.
void RegisterHudTypes(ComponentRegistry& registry) {
    // The mute control and the end-of-level tally find this component by its C++ type, not by this
    // string, and both do without it when a scene has none.
    registry.Register<UpgradesController>("UpgradesController");
    registry.Register<UpgradeCard>("UpgradeCard");
    registry.Register<UpgradeStrip>("UpgradeStrip");
    registry.Register<XPBar>("XPBar");
    registry.Register<WeaponSwitchUI>("WeaponSwitchUI");
    registry.Register<HealthBar>("HealthBar");
    registry.Register<AmmoBar>("AmmoBar");
    registry.Register<InteractBar>("InteractBar");
    registry.Register<TouchStick>("TouchStick");
    registry.Register<HurtFlash>("HurtFlash");
}

// Pickups, chests and the shops.
void RegisterPickupAndShopTypes(ComponentRegistry& registry) {
    registry.Register<PickableController>("PickableController");
    registry.Register<Chest>("Chest");
    registry.Register<Shop>("Shop");
    registry.Register<ShopCardUpgrade>("ShopCardUpgrade");
    // ShopCardWeapon and the WeaponShopCard below are different classes from different headers.
    // Swapping their strings would still compile but would bind each name to the other class.
    registry.Register<ShopCardWeapon>("ShopCardWeapon");
    registry.Register<ShopBio>("ShopBio");
    registry.Register<WeaponShopCard>("WeaponShopCard");
}

// The structs of content lists and the record types.
void RegisterStructsAndRecords(ComponentRegistry& registry) {
    registry.RegisterStruct<PickableDrop>("PickableDrop");
    // The registered name drops the outer class, so nested structs need names that differ across
    // their owners: a second struct called DangerVariant in another class would need another
    // string here.
    registry.RegisterStruct<RoomDanger::DangerVariant>("DangerVariant");
    registry.RegisterStruct<DangerController::CollisionData>("CollisionData");
    registry.RegisterStruct<DangerLines::LaserData>("LaserData");
    // Records are looked up in the content by type, as the boss room options do when they edit
    // each RoomData.
    registry.RegisterRecord<RoomData>("RoomData");
    registry.RegisterRecord<WeaponData>("WeaponData");
    registry.RegisterRecord<EnemyData>("EnemyData");
    registry.RegisterRecord<EnemyList>("EnemyList");
    registry.RegisterRecord<UpgradeData>("UpgradeData");
}

} // namespace

void RegisterGameComponents(ComponentRegistry& registry) {
    RegisterFlowTypes(registry);
    RegisterPlayerTypes(registry);
    RegisterEnemyTypes(registry);
    RegisterLevelTypes(registry);
    RegisterHudTypes(registry);
    RegisterPickupAndShopTypes(registry);
    // Structs and records go in last, so DangerController is registered before the CollisionData
    // that its list holds. The registry has the full set of names only once this call returns.
    RegisterStructsAndRecords(registry);
}

// Builds a new vector on each call and keeps no state, so a caller can add or drop rules in its
// own copy without changing what later calls return.
std::vector<ContentLibrary::Rule> GameContentRules() {
    // The entries are functions named without being called, brought in by the ContentRules
    // headers. A new check needs a place in this list as well as its header, or whoever takes the
    // rules from here will not run it.
    return {CheckInvasionRoomExists,
            CheckRoomTitlesDiffer,
            CheckRoomWeights,
            CheckForkOffers,
            CheckRoomPrefabsAreRooms,
            CheckSurvivalRoomsCanFill,
            CheckSurvivalRoomsAtEveryRank,
            CheckDangerRoomsCanPlace,
            CheckGunRecords,
            CheckAreaGunTemplates,
            CheckEnemyBodies,
            CheckSummonersCanSummon,
            CheckBossParts,
            CheckRecordIcons};
}

} // namespace roomfall

/*
 * Builds the scene the gun tests run in and hands out its parts. The constructor copies the game's
 * content into a temporary folder, adds a test gun and pins the upgrade cards there, then loads
 * that copy and fills a scene with physics, a player, the upgrade offers and the weapon switcher.
 * The order matters: loading needs the finished files and the registry, and the scene's services
 * need the loaded content. The lookups throw std::logic_error rather than hand back null, so a
 * broken setup shows at the call.
 */
#include "weapons/WeaponSceneFixture.h"

#include "app/GameSession.h"
#include "platform/physics/PhysicsWorld.h"
#include "player/PlayerController.h"
#include "progression/UpgradesController.h"
#include "progression/WeaponSwitchUI.h"
#include "vocabulary/SceneContract.h"
#include "vocabulary/UpgradeData.h"
#include "vocabulary/WeaponData.h"
#include "weapons/ExposedWeapon.h"
#include "weapons/ShotDriver.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

namespace roomfall {

namespace {

// The ID must agree with ZapperId in the header. Ammo counts rounds fired, so 4 of 4 means an
// empty magazine; a run's copy has to start at 0 all the same.
constexpr std::string_view ZapperRecord = R"({
  "Title": "Zapper",
  "ID": 90,
  "Cost": 200,
  "WeaponPrefab": "BlasterGun",
  "BulletPrefab": "BlasterBullet",
  "HitPrefab": "BlasterHit",
  "SoundShot": "ShotZapper",
  "ReloadTime": 1,
  "Ammo": 4,
  "AmmoMax": 4,
  "Damage": 20,
  "FireRate": 120,
  "Range": 5
})";

// The cards the gun tests count with, at the values their figures were worked out for, so that
// tuning the content's cards leaves the rules they test alone.
struct PinnedCard {
    const char* Name;
    int MaxCount;
    // In percent: 20 makes a magazine of 10 hold 12.
    float Value;
};
constexpr PinnedCard PinnedCards[] = {
    {"GunAmmo", 3, 20.0f},          {"GunFirerate", 3, 10.0f},    {"BlastgunAmmo", 3, 25.0f},
    {"BlastgunFirerate", 3, 15.0f}, {"BlastgunDamage", 3, 20.0f}, {"BlastgunCrit", 3, 10.0f},
};

// Replaces just the two pinned fields and keeps the rest of the card as the content has it. A card
// file the content lacks makes the parse throw, and the fixture's constructor with it.
void PinCards(const std::filesystem::path& content) {
    for (const PinnedCard& card : PinnedCards) {
        const std::filesystem::path file = content / "UpgradeData" / (std::string(card.Name) + ".json");
        // The temporary stream closes at the end of this statement, before the same file is
        // written again.
        nlohmann::json record = nlohmann::json::parse(std::ifstream(file));
        record["MaxCount"] = card.MaxCount;
        record["Value"] = card.Value;
        WriteBytes(file, record.dump(2));
    }
}

ComponentRegistry MakeTestRegistry() {
    ComponentRegistry registry = GameSession::MakeRegistry();
    registry.Register<ExposedWeapon>("ExposedWeapon");
    registry.Register<ShotDriver>("ShotDriver");
    return registry;
}

template <class T> T& Single(const Scene& scene) {
    T* found = scene.FindObjectOfType<T>(true);
    if (!found) {
        throw std::logic_error("the test scene lost a component");
    }
    return *found;
}

} // namespace

WeaponSceneFixture::WeaponSceneFixture() {
    _services.Registry() = MakeTestRegistry();
    const std::filesystem::path content = _folder.Path() / "content";
    // Working on a copy keeps the added gun and the pinned cards out of the real content
    // directory.
    std::filesystem::copy(ROOMFALL_CONTENT_DIR, content, std::filesystem::copy_options::recursive);
    WriteBytes(content / "WeaponData" / "Zapper.json", ZapperRecord);
    PinCards(content);
    _content = ContentLibrary::Load(content, _services.Registry());
    _scene = std::make_unique<Scene>(_services.Services(*_content));
    _scene->AddSystem(std::make_unique<PhysicsWorld>());

    _player = &_scene->CreateObject("Player");
    _player->SetLayer(Layers::Player);
    auto player = std::make_unique<PlayerController>();
    player->SetEnabled(false);
    _player->AttachComponent(std::move(player));
    _container = &_player->AddChild("WeaponContainer");
    _scene->CreateObject("Upgrades").AddComponent<UpgradesController>();
    _scene->CreateObject("WeaponSwitch").AddComponent<WeaponSwitchUI>();
}

// Members go in reverse order of declaration: the scene first, then the content and services it
// was built on, and the folder last.
WeaponSceneFixture::~WeaponSceneFixture() = default;

// Gives the library's own record, not the copy a weapon system makes for its run, so tests can
// compare the two.
const WeaponData& WeaponSceneFixture::Loaded(int id) const {
    const WeaponData* record = WeaponData::Find(*_content, id);
    if (!record) {
        throw std::logic_error("no gun record with ID " + std::to_string(id));
    }
    return *record;
}

const UpgradeData& WeaponSceneFixture::Card(std::string_view name) const {
    const UpgradeData* card = _content->FindRecord<UpgradeData>(name);
    if (!card) {
        throw std::logic_error("no upgrade card " + std::string(name));
    }
    return *card;
}

PlayerController& WeaponSceneFixture::Player() {
    return Single<PlayerController>(*_scene);
}

UpgradesController& WeaponSceneFixture::Upgrades() {
    return Single<UpgradesController>(*_scene);
}

WeaponSwitchUI& WeaponSceneFixture::Switcher() {
    return Single<WeaponSwitchUI>(*_scene);
}

void WeaponSceneFixture::StepFrames(int count) {
    StepScene(*_scene, count);
}

} // namespace roomfall

/*
 * Builds one playable game and advances it frame by frame. The constructor loads the content,
 * makes a scene over the session's shared services, adds the systems and then loads the level into
 * it. StepFrame afterwards moves pointer, scene and audio on together. Setup faults come out of
 * the constructor as exceptions, so a session that exists has had its level loaded.
 */
#include "app/GameSession.h"

#include "game/GameComponents.h"
#include "platform/PlatformComponents.h"
#include "platform/audio_sdl/SdlAudioBackend.h"
#include "platform/content/ContentError.h"
#include "platform/navigation/NavigationWorld.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/ui/Button.h"
#include "vocabulary/StartingGun.h"
#include "vocabulary/WeaponData.h"

#include <stdexcept>
#include <string>

namespace roomfall {

namespace {

// A gun to start with must be one of the content's records; the message lists those there are.
void CheckGunExists(const ContentLibrary& content, const std::filesystem::path& folder, int id) {
    if (WeaponData::Find(content, id)) {
        return;
    }
    std::string guns;
    for (const WeaponData* gun : content.Records<WeaponData>()) {
        guns += (guns.empty() ? "" : ", ") + std::to_string(gun->ID) + " (" + gun->Title + ")";
    }
    throw std::runtime_error("--gun " + std::to_string(id) + ": no WeaponData record in " +
                             (folder / "WeaponData").string() + " has ID " + std::to_string(id) +
                             "; the guns there are " + (guns.empty() ? "none" : guns));
}

} // namespace

// Static, so the constructor can call it while no member exists yet.
ComponentRegistry GameSession::MakeRegistry() {
    ComponentRegistry registry;
    RegisterPlatformComponents(registry);
    RegisterGameComponents(registry);
    return registry;
}

// Members are initialised in the order the header declares them: loading the content needs the
// registry, and the scene takes all the others. Being last, the scene is also destroyed first, so
// keep `_scene` at the end.
GameSession::GameSession(SettingsStore& store, AnalyticsSink& analytics, std::uint64_t seed,
                         const std::filesystem::path& contentFolder, const std::string& sceneName,
                         const BossRoomOptions& bossRooms, std::optional<int> startingGun)
    : _registry(MakeRegistry()), _content(ContentLibrary::Load(contentFolder, _registry, GameContentRules())),
      _random(seed), _audio(AudioClipLibrary(contentFolder / "audio")),
      _scene(std::make_unique<Scene>(
          SceneServices{_registry, *_content, store, analytics, _random, _pointer, _audio})) {
    ApplyBossRoomOptions(*_content, bossRooms);
    const SceneDescription* level = _content->FindScene(sceneName);
    if (!level) {
        throw ContentError({{(contentFolder / "scenes" / (sceneName + ".json")).string(), "",
                             "the scene '" + sceneName + "' is missing"}});
    }
    if (startingGun) {
        CheckGunExists(*_content, contentFolder, *startingGun);
        _scene->AddSystem(std::make_unique<StartingGun>(*startingGun));
    }
    _scene->AddSystem(std::make_unique<PhysicsWorld>());
    _scene->AddSystem(std::make_unique<NavigationWorld>());
    _scene->Load(*level);
}

void GameSession::StepFrame(double realDelta) {
    _pointer.BeginFrame();
    _scene->Step(realDelta);
    _audio.Advance(realDelta);
    _pointer.EndFrame();
}

std::string GameSession::UseAudioDevice() {
    auto device = std::make_unique<SdlAudioBackend>();
    // Read before the move below, which leaves `device` null. The backend is handed over whether
    // or not this text is empty.
    std::string silentBecause = device->OpenError();
    _audio.UseBackend(std::move(device));
    return silentBecause;
}

bool GameSession::PressControl(const std::string& name) {
    for (Button* button : _scene->FindObjectsOfType<Button>()) {
        // A button with the right name that refuses the press does not end the search; a later one
        // of the same name can still take it.
        if (button->Owner().Name() == name && button->Press()) {
            return true;
        }
    }
    return false;
}

} // namespace roomfall

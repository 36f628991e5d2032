#include "app/GameSession.h"

#include "game/GameComponents.h"
#include "platform/PlatformComponents.h"
#include "platform/audio_sdl/SdlAudioBackend.h"
#include "platform/content/ContentError.h"
#include "platform/navigation/NavigationWorld.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/ui/Button.h"

namespace roomfall {

ComponentRegistry GameSession::MakeRegistry() {
    ComponentRegistry registry;
    RegisterPlatformComponents(registry);
    RegisterGameComponents(registry);
    return registry;
}

GameSession::GameSession(SettingsStore& store, AnalyticsSink& analytics, std::uint64_t seed,
                         const std::filesystem::path& contentFolder, const std::string& sceneName,
                         const BossRoomOptions& bossRooms)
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
    std::string silentBecause = device->OpenError();
    _audio.UseBackend(std::move(device));
    return silentBecause;
}

bool GameSession::PressControl(const std::string& name) {
    for (Button* button : _scene->FindObjectsOfType<Button>()) {
        if (button->Owner().Name() == name && button->Press()) {
            return true;
        }
    }
    return false;
}

} // namespace roomfall

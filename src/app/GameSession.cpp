#include "app/GameSession.h"

#include "flow/GameComponents.h"
#include "platform/PlatformComponents.h"
#include "platform/content/SceneFile.h"
#include "platform/ui/Button.h"

namespace roomfall {

namespace {

ComponentRegistry MakeRegistry() {
    ComponentRegistry registry;
    RegisterPlatformComponents(registry);
    RegisterGameComponents(registry);
    return registry;
}

} // namespace

GameSession::GameSession(SettingsStore& store, AnalyticsSink& analytics, std::uint64_t seed,
                         const std::filesystem::path& contentFolder)
    : _registry(MakeRegistry()),
      _levelScene(LoadSceneFile(contentFolder / "scenes" / "Level.json", _registry)), _random(seed),
      _scene(std::make_unique<Scene>(SceneServices{_registry, store, analytics, _random, _pointer, _audio})) {
    _scene->Load(_levelScene);
}

void GameSession::StepFrame(double realDelta) {
    _pointer.BeginFrame();
    _scene->Step(realDelta);
    _pointer.EndFrame();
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

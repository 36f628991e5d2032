#pragma once

#include "platform/audio/GlobalAudio.h"
#include "platform/content/ContentLibrary.h"
#include "platform/input/PointerInput.h"
#include "platform/random/Random.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Scene.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace roomfall {

class AnalyticsSink;
class SettingsStore;

// One running game: the type registry, the content library, the level scene built from it, and
// the services it uses. The window app and the headless runner drive it one frame at a time.
class GameSession {
public:
    static constexpr double FrameSeconds = 1.0 / 40.0;

    // Plays the content scene of that name; every run in it starts with the gun of `startingGun`
    // when one is given. Throws ContentError when the content folder has faults or no such scene,
    // and std::runtime_error when no gun record has that ID.
    GameSession(SettingsStore& store, AnalyticsSink& analytics, std::uint64_t seed,
                const std::filesystem::path& contentFolder, const std::string& sceneName = "Level",
                std::optional<int> startingGun = std::nullopt);

    // The registry of every type the game's content can describe.
    static ComponentRegistry MakeRegistry();

    Scene& GetScene() { return *_scene; }
    const ContentLibrary& Content() const { return *_content; }
    PointerInput& Pointer() { return _pointer; }
    GlobalAudio& Audio() { return _audio; }
    // Plays the game's sounds on the sound device from now on, instead of the silent backend of
    // headless runs. When no device opens the game stays silent and the answer says why, in a few
    // words; empty when the device opened. Call before the first frame.
    std::string UseAudioDevice();

    void StepFrame(double realDelta);
    // Presses the first active button whose object has this name; false when there is none.
    bool PressControl(const std::string& name);

private:
    ComponentRegistry _registry;
    std::unique_ptr<ContentLibrary> _content;
    Random _random;
    PointerInput _pointer;
    GlobalAudio _audio;
    std::unique_ptr<Scene> _scene;
};

} // namespace roomfall

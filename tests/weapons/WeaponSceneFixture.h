#pragma once

#include "platform/content/ContentLibrary.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneStepping.h"
#include "platform/store/TemporaryFolder.h"
#include "test_support/InMemoryServices.h"

#include <gtest/gtest.h>
#include <memory>
#include <string_view>

namespace roomfall {

class PlayerController;
class UpgradeData;
class UpgradesController;
class WeaponData;
class WeaponSwitchUI;

// A scene on the game's real content, with the Blastgun's and every gun's cards at the values the
// gun tests count with (GunAmmo 20 %, GunFirerate 10 %, BlastgunAmmo 25 %, BlastgunFirerate 15 %,
// BlastgunDamage 20 %, BlastgunCrit 10 %, each up to 3 times), plus one more gun (the "Zapper",
// ID 90, which no gun of the content takes: a magazine of 4, a reload of 1 second, 120 shots a
// minute, and a record that claims all 4 rounds fired), with what a gun meets in a level: a player
// (left disabled, so its own systems stay out of the way) with a weapon container, the upgrade
// offers and the weapon switcher. The registry also knows the test types ExposedWeapon and ShotDriver. Frames
// are stepped at 40 per second.
class WeaponSceneFixture : public ::testing::Test {
protected:
    static constexpr double FrameDelta = TestFrameDelta;
    static constexpr int ZapperId = 90;

    WeaponSceneFixture();
    ~WeaponSceneFixture() override;

    Scene& GetScene() { return *_scene; }
    SettingsStore& Store() { return _services.Store(); }
    const WeaponData& Loaded(int id) const;
    const UpgradeData& Card(std::string_view name) const;
    GameObject& PlayerObject() { return *_player; }
    PlayerController& Player();
    GameObject& Container() { return *_container; }
    UpgradesController& Upgrades();
    WeaponSwitchUI& Switcher();

    void StepFrames(int count);
    // Steps frames until `done` holds, at most `limit`; returns the frames stepped, or -1.
    template <class Done> int StepUntil(Done done, int limit = 1000) {
        return StepSceneUntil(*_scene, done, limit);
    }

private:
    TemporaryFolder _folder;
    InMemoryServices _services{7};
    std::unique_ptr<ContentLibrary> _content;
    std::unique_ptr<Scene> _scene;
    GameObject* _player = nullptr;
    GameObject* _container = nullptr;
};

} // namespace roomfall

#pragma once

#include "enemies/Enemy.h"
#include "platform/content/ContentLibrary.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneStepping.h"
#include "test_support/InMemoryServices.h"
#include "vocabulary/EnemyData.h"

#include <deque>
#include <glm/vec3.hpp>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace roomfall {

class EnemyController;
class PickableController;
class RoomController;

// A blow, shot or blast share that an enemy dealt: to whom, how much, and when (scene time).
struct Strike {
    std::string Target;
    float Damage;
    double Time;
};

// An enemy that records what it deals instead of hurting a player.
class RecordingEnemy : public Enemy {
public:
    using Enemy::Enemy;

    void AttackResult(glm::vec3 impactPosition, GameObject& t) override;
    void AttackResult(glm::vec3 impactPosition, GameObject& t, float damage) override;

    std::vector<Strike> Strikes;
    std::vector<Strike> BlastShares;
};

// A room on the game's real content and physics, with what an enemy meets: its room (rank 1,
// with its enemy controller initialised, so enemies think from the first frame on), the game
// canvas with a floating-number template, a main camera, the pickup spawner, and a target
// standing for the player: a capsule on the player's layer at the origin. There is no
// navigation mesh, so enemies stand where they are put. Frames are 1/40 s.
class EnemyArena : public ::testing::Test {
protected:
    static constexpr double FrameDelta = TestFrameDelta;

    EnemyArena();
    ~EnemyArena() override;

    Scene& GetScene() { return *_scene; }
    const ContentLibrary& GetContent() const { return *_content; }
    SettingsStore& Store() { return _services.Store(); }
    EnemyController& Controller() { return *_controller; }
    RoomController& Room() { return *_room; }
    PickableController& Pickables() { return *_pickables; }
    GameObject& Target() { return *_target; }
    double Now() const { return _scene->GetTime().Now(); }

    // A copy of the content's record of that kind, to be tuned by the test; it lives as long as
    // the test.
    EnemyData& Kind(std::string_view name);
    // An enemy of the kind on a copy of its body at `position`, turned to face `facing`,
    // registered with the room's controller.
    RecordingEnemy& Spawn(const EnemyData& kind, glm::vec3 position, glm::vec3 facing = glm::vec3(0.0f));
    // Another capsule on the player's layer.
    GameObject& AddTarget(const std::string& name, glm::vec3 position);

    void StepFrames(int count);
    // Steps until `done` holds, at most `limit` frames; returns the frames stepped, or -1.
    template <class Done> int StepUntil(Done done, int limit = 2000) {
        return StepSceneUntil(*_scene, done, limit);
    }

private:
    InMemoryServices _services{3};
    std::unique_ptr<ContentLibrary> _content;
    std::unique_ptr<Scene> _scene;
    std::deque<EnemyData> _kinds;
    EnemyController* _controller = nullptr;
    RoomController* _room = nullptr;
    PickableController* _pickables = nullptr;
    GameObject* _target = nullptr;
};

} // namespace roomfall

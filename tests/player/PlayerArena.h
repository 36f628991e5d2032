#pragma once

#include "flow/ContentVariant.h"
#include "flow/GameSessionFixture.h"

#include <functional>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

namespace roomfall {

class Animator;
class Collider;
class GameObject;
class MovementSystem;
class PlayerController;
class PlayerView;
class SilentAudioBackend;
class TargetSystem;
class WeaponData;

// A flat arena with the player in the middle of it, for the player's rules: the game's content
// with its level scene replaced by a camera behind and above the player, a large ground on the
// pickup layer tagged "Concrete", the player with its view and HUD bars, and a level manager that
// starts the run at once. Tests fill the store, may edit the arena before it starts, then add
// enemies and walls, move the pointer and step frames.
class PlayerArenaTest : public GameSessionFixture {
protected:
    static constexpr glm::vec2 ScreenCentre{270.0f, 480.0f};

    // The arena scene, to be edited before StartArena.
    static nlohmann::json ArenaScene();
    // The object of this name among the arena's roots or their descendants; throws when missing.
    static nlohmann::json& ArenaObject(nlohmann::json& scene, const std::string& name);
    static nlohmann::json& ArenaComponent(nlohmann::json& scene, const std::string& objectName,
                                          const std::string& type);

    // Loads the arena (edited by `edit`) and steps its first frame, in which the player starts,
    // holding the gun of `startingGun` when one is given.
    void StartArena(const std::function<void(nlohmann::json& scene)>& edit = {},
                    std::optional<int> startingGun = std::nullopt);

    PlayerController& Player();
    PlayerView& View();
    Animator& Anim();
    MovementSystem& Movement();
    TargetSystem& Targets();
    // The run copy of the gun in hand.
    WeaponData& Gun();
    SilentAudioBackend& AudioBackend();
    GameObject& PlayerObject();
    glm::vec3 PlayerPosition();

    // An enemy: a ball of radius 0.5 on the enemy layer; a wall: a box on layer 0.
    GameObject& AddEnemy(const std::string& name, glm::vec3 position);
    GameObject& AddWall(const std::string& name, glm::vec3 centre, glm::vec3 size, int layer = 0);
    // Ground for the checks straight down: a box on the pickup layer whose top lies at `top`.
    GameObject& AddGround(const std::string& name, const std::string& tag, glm::vec3 topCentre,
                          glm::vec3 size);

    // The pointer reports take effect at the start of the next frame.
    void Press(glm::vec2 position = ScreenCentre);
    void MoveTo(glm::vec2 position);
    void Release();
    // Steps frames until `done` holds, at most `limit`; returns the frames stepped, or -1.
    int StepUntil(const std::function<bool()>& done, int limit = 400);

    // Presses at the centre and drags by `drag` pixels, stepping the press frame.
    void StartDrag(glm::vec2 drag);

private:
    std::unique_ptr<ContentVariant> _arena;
};

} // namespace roomfall

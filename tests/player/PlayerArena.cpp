/*
 * Builds a small scene as JSON, starts a session on it and gives tests short ways to reach the
 * player, its systems and the pointer. StartArena comes first: it lets the test edit the JSON,
 * hands the result to a ContentVariant, starts the session from that folder and steps one frame.
 * The accessors look things up in the running scene on each call and keep no pointers, while the
 * Add helpers put objects straight into that scene. Press, MoveTo and Release step no frames, so
 * the caller decides when time passes.
 */
#include "player/PlayerArena.h"

#include "platform/animation/Animator.h"
#include "platform/audio/SilentAudioBackend.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/SphereCollider.h"
#include "platform/scene/Scene.h"
#include "player/MovementSystem.h"
#include "player/PlayerController.h"
#include "player/TargetSystem.h"
#include "player/WeaponSystem.h"
#include "presentation/PlayerView.h"
#include "vocabulary/SceneContract.h"

#include <stdexcept>

namespace roomfall {

using nlohmann::json;

namespace {

// Searches depth first, testing the object itself before its children. The pointer leads into the
// caller's JSON, so a change made through it changes the scene.
json* FindObject(json& object, const std::string& name) {
    if (object.at("name") == name) {
        return &object;
    }
    // Checked first because operator[] on a non-const json would add an empty "children" entry to
    // an object that has none.
    if (object.contains("children")) {
        for (json& child : object["children"]) {
            if (json* found = FindObject(child, name)) {
                return found;
            }
        }
    }
    return nullptr;
}

} // namespace

// Parses the text anew on each call, so one test's edits cannot reach another's scene.
json PlayerArenaTest::ArenaScene() {
    // The camera sits 14 above and 9 behind the player at the origin, and its pitch of 57.26
    // degrees is atan(14 / 9), so it looks straight at the player from the start.
    json scene = json::parse(R"({"objects": [
      {
        "name": "Main Camera",
        "tag": "MainCamera",
        "position": [0, 14, -9],
        "rotation": [57.26, 0, 0],
        "components": [{"type": "Camera", "_fieldOfView": 60}]
      },
      {"name": "Level", "components": [{"type": "LevelManager", "_isLoadLevelGround": false}]},
      {
        "name": "Ground",
        "tag": "Concrete",
        "layer": 8,
        "position": [0, -0.5, 0],
        "scale": [60, 1, 60],
        "components": [{"type": "BoxCollider"}]
      },
      {"name": "Pickables", "components": [{"type": "PickableController"}]},
      {
        "name": "Player",
        "tag": "Player",
        "layer": 6,
        "components": [
          {
            "type": "PlayerController",
            "enabled": false,
            "_mask": 128,
            "_weaponContainer": "Player/WeaponContainer",
            "_footL": "Player/FootL",
            "_footR": "Player/FootR"
          },
          {
            "type": "PlayerView",
            "enabled": false,
            "_footstepsDefault": ["StepConcrete"],
            "_footstepsRoad": ["StepRoad"],
            "_footstepsNature": ["StepNature"],
            "_weaponBar": "Canvas/WeaponSwitch",
            "_interactBar": "Canvas/InteractBar",
            "_healthBar": "Canvas/HealthBar",
            "_ammoBar": "Canvas/AmmoBar",
            "_reloadBar": "Canvas/ReloadBar",
            "_cashUI": "Canvas/CashCounter",
            "_bioUI": "Canvas/BioCounter"
          },
          {"type": "Animator"},
          {"type": "RigidBody"},
          {"type": "CapsuleCollider", "_center": [0, 1, 0], "_radius": 0.5, "_height": 2}
        ],
        "children": [
          {"name": "FootL", "position": [-0.2, 0.05, 0]},
          {"name": "FootR", "position": [0.2, 0.05, 0]},
          {"name": "WeaponContainer", "position": [0.45, 1.1, 0.35]},
          {"name": "RangeCircle", "scale": [2, 0.004, 2], "components": [{"type": "MeshRenderer", "_mesh": "Cylinder"}]},
          {"name": "Shadow", "scale": [1.3, 0.005, 1.3], "components": [{"type": "MeshRenderer", "_mesh": "Cylinder"}]}
        ]
      },
      {
        "name": "Canvas",
        "children": [
          {
            "name": "HealthBar",
            "active": false,
            "components": [
              {"type": "UiRect", "_size": [110, 14, 0]},
              {"type": "Slider", "_value": 100, "_maxValue": 100},
              {"type": "HealthBar", "_healText": "Canvas/HealText", "_bar": "Canvas/HealthBar"}
            ]
          },
          {
            "name": "HealText",
            "active": false,
            "components": [{"type": "UiRect", "_size": [120, 40, 0]}, {"type": "TextLabel", "_text": "+"}]
          },
          {
            "name": "AmmoBar",
            "components": [
              {"type": "UiRect", "_size": [300, 22, 0]},
              {"type": "Slider", "_fillRect": "Canvas/AmmoBar/Fill Area/Fill"},
              {"type": "AmmoBar"}
            ],
            "children": [
              {"name": "Background", "components": [{"type": "UiRect"}, {"type": "Image"}]},
              {
                "name": "Fill Area",
                "components": [{"type": "UiRect"}],
                "children": [{"name": "Fill", "components": [{"type": "UiRect"}, {"type": "Image"}]}]
              }
            ]
          },
          {
            "name": "ReloadBar",
            "active": false,
            "components": [{"type": "UiRect", "_size": [300, 8, 0]}, {"type": "Slider"}]
          },
          {
            "name": "InteractBar",
            "components": [{"type": "UiRect"}, {"type": "InteractBar", "_bar": "Canvas/InteractBar/Fill"}],
            "children": [{"name": "Fill", "components": [{"type": "UiRect"}, {"type": "Image", "_fillAmount": 0}]}]
          },
          {"name": "WeaponSwitch", "components": [{"type": "WeaponSwitchUI"}]},
          {"name": "CashCounter", "components": [{"type": "UiRect"}, {"type": "TextLabel", "_text": "0"}]},
          {"name": "BioCounter", "components": [{"type": "UiRect"}, {"type": "TextLabel", "_text": "0"}]}
        ]
      }
    ]})");
    return scene;
}

// The first match in document order wins, and names can repeat: "Fill" finds the one under
// AmmoBar, which comes before the one under InteractBar. A misspelt name throws, so a test cannot
// go on with an edit that changed nothing.
json& PlayerArenaTest::ArenaObject(json& scene, const std::string& name) {
    for (json& root : scene.at("objects")) {
        if (json* found = FindObject(root, name)) {
            return *found;
        }
    }
    throw std::logic_error("the arena has no object " + name);
}

// Returns the first component of that type. An object without a "components" entry, such as FootL,
// already throws from at(), before the message below is reached.
json& PlayerArenaTest::ArenaComponent(json& scene, const std::string& objectName, const std::string& type) {
    for (json& component : ArenaObject(scene, objectName).at("components")) {
        if (component.at("type") == type) {
            return component;
        }
    }
    throw std::logic_error("the arena's " + objectName + " has no " + type);
}

void PlayerArenaTest::StartArena(const std::function<void(json& scene)>& edit,
                                 std::optional<int> startingGun) {
    // The arena replaces whatever scene the variant passes in, and the edit runs after that, so it
    // works on the arena's objects. The variant is kept in a member because the session is started
    // from its folder.
    _arena = std::make_unique<ContentVariant>([&](json& scene) {
        scene = ArenaScene();
        if (edit) {
            edit(scene);
        }
    });
    StartSession(_arena->Folder(), startingGun);
    // This frame also counts toward the physics backlog that tests with exact frame lengths start
    // from.
    StepFrames(1);
}

PlayerController& PlayerArenaTest::Player() {
    return *GetScene().FindObjectOfType<PlayerController>(true);
}

PlayerView& PlayerArenaTest::View() {
    return *GetScene().FindObjectOfType<PlayerView>(true);
}

Animator& PlayerArenaTest::Anim() {
    return *PlayerObject().GetComponent<Animator>();
}

MovementSystem& PlayerArenaTest::Movement() {
    return *Player().GetMovementSystem();
}

TargetSystem& PlayerArenaTest::Targets() {
    return *Player().GetTargetSystem();
}

WeaponData& PlayerArenaTest::Gun() {
    return Player().GetWeaponSystem()->GetWeaponData();
}

// Casting to a reference throws std::bad_cast if the session runs on another kind of backend.
SilentAudioBackend& PlayerArenaTest::AudioBackend() {
    return dynamic_cast<SilentAudioBackend&>(Session().Audio().Backend());
}

GameObject& PlayerArenaTest::PlayerObject() {
    return Object("Player");
}

glm::vec3 PlayerArenaTest::PlayerPosition() {
    return PlayerObject().GetTransform().Position();
}

// The enemy is just a sphere collider on the enemy layer, with no behaviour of its own, so it
// stays where it is put.
GameObject& PlayerArenaTest::AddEnemy(const std::string& name, glm::vec3 position) {
    GameObject& enemy = GetScene().CreateObject(name);
    enemy.SetLayer(Layers::Enemy);
    enemy.GetTransform().SetPosition(position);
    enemy.AddComponent<SphereCollider>();
    return enemy;
}

// The size goes to the collider and not to the transform's scale.
GameObject& PlayerArenaTest::AddWall(const std::string& name, glm::vec3 centre, glm::vec3 size, int layer) {
    GameObject& wall = GetScene().CreateObject(name);
    wall.SetLayer(layer);
    wall.GetTransform().SetPosition(centre);
    wall.AddComponent<BoxCollider>().SetSize(size);
    return wall;
}

// Takes the centre of the top face, so callers give the height to walk on: a top at 0 with a
// height of 1 puts the box's centre at -0.5, like the arena's own Ground, whose layer 8 it shares.
GameObject& PlayerArenaTest::AddGround(const std::string& name, const std::string& tag, glm::vec3 topCentre,
                                       glm::vec3 size) {
    GameObject& ground = AddWall(name, topCentre - glm::vec3(0.0f, size.y / 2.0f, 0.0f), size, 8);
    ground.SetTag(tag);
    return ground;
}

// Steps before it asks, so a condition that already holds still costs one frame and returns 1. The
// result is the number of frames stepped, or -1 if the limit runs out; a limit of 0 steps nothing
// and returns -1.
int PlayerArenaTest::StepUntil(const std::function<bool()>& done, int limit) {
    for (int frames = 1; frames <= limit; ++frames) {
        StepFrames(1);
        if (done()) {
            return frames;
        }
    }
    return -1;
}

void PlayerArenaTest::Press(glm::vec2 position) {
    Session().Pointer().Down(position);
}

void PlayerArenaTest::MoveTo(glm::vec2 position) {
    Session().Pointer().Move(position);
}

void PlayerArenaTest::Release() {
    Session().Pointer().Up();
}

// The frame in between lets the press register before the pointer moves. The drag has the
// requested length only because a press without a position goes down at ScreenCentre. No frame
// follows the move, so the caller's next step is the first to see the drag.
void PlayerArenaTest::StartDrag(glm::vec2 drag) {
    Press();
    StepFrames(1);
    MoveTo(ScreenCentre + drag);
}

} // namespace roomfall

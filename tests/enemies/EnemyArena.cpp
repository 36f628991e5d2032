/*
 * Builds the scene the enemy tests run in and the helpers that fill it. The constructor works in
 * order of need: type registry, content, scene, physics, then the objects, with the enemy
 * controller initialised last. Tests then take a kind, spawn enemies of it into that controller
 * and step frames, while the recording enemies note their hits.
 */
#include "enemies/EnemyArena.h"

#include "app/GameSession.h"
#include "enemies/EnemyController.h"
#include "flow/GameCanvas.h"
#include "game/GameComponents.h"
#include "level/RoomController.h"
#include "platform/content/ContentLibrary.h"
#include "platform/content/TemplateRef.h"
#include "platform/graphics/Camera.h"
#include "platform/math/Rotation.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UiRect.h"
#include "progression/PickableController.h"
#include "vocabulary/SceneContract.h"

#include <stdexcept>

namespace roomfall {

// This overload is given no amount, so the record's Damage is noted.
void RecordingEnemy::AttackResult(glm::vec3, GameObject& t) {
    Strikes.push_back({t.Name(), Data()->Damage, t.GetScene()->GetTime().Now()});
}

void RecordingEnemy::AttackResult(glm::vec3, GameObject& t, float damage) {
    BlastShares.push_back({t.Name(), damage, t.GetScene()->GetTime().Now()});
}

EnemyArena::EnemyArena() {
    // The registry has to be filled first, since the content is loaded against it.
    _services.Registry() = GameSession::MakeRegistry();
    _content = ContentLibrary::Load(ROOMFALL_CONTENT_DIR, _services.Registry(), GameContentRules());
    _scene = std::make_unique<Scene>(_services.Services(*_content));
    _scene->AddSystem(std::make_unique<PhysicsWorld>());

    GameObject& camera = _scene->CreateObject("Main Camera");
    camera.SetTag("MainCamera");
    camera.GetTransform().SetPositionAndRotation({0.0f, 14.0f, -9.0f}, FromEulerDegrees({55.0f, 0.0f, 0.0f}));
    camera.AddComponent<Camera>();

    GameObject& canvas = _scene->CreateObject("Canvas");
    canvas.AddComponent<UiRect>();
    canvas.AddComponent<GameCanvas>();
    GameObject& infoText = canvas.AddChild("InfoText");
    infoText.SetActive(false);
    infoText.AddComponent<UiRect>();
    auto& label = infoText.AddComponent<TextLabel>();

    _pickables = &_scene->CreateObject("Pickables").AddComponent<PickableController>();
    const auto* pickablesType = _services.Registry().Find("PickableController");
    // The fields are reached by name through the registry, and the cast is unchecked, so each one
    // listed must really be a TemplateRef.
    for (const auto& [field, name] :
         {std::pair{"_coinPrefab", "CashPickup"}, std::pair{"_XPPrefab", "XPPickup"},
          std::pair{"_matterPrefab", "MatterPickup"}, std::pair{"_hpPrefab", "HealthPickup"},
          std::pair{"_bioPrefab", "BioPickup"}}) {
        *static_cast<TemplateRef*>(pickablesType->FindField(field)->Address(_pickables)) =
            TemplateRef(_content->FindTemplate(name));
    }
    _target = &AddTarget("Target", glm::vec3(0.0f));

    GameObject& room = _scene->CreateObject("Room");
    _room = &room.AddComponent<RoomController>();
    _controller = &room.AddComponent<EnemyController>();
    const FieldInfo* infoTextField = _services.Registry().Find("EnemyController")->FindField("_infoText");
    // The template must be assigned before Init, after which the canvas already holds the pool of
    // copies.
    static_cast<RefBase*>(infoTextField->Address(_controller))->Assign(&label);
    _controller->Init();
}

EnemyArena::~EnemyArena() = default;

EnemyData& EnemyArena::Kind(std::string_view name) {
    const EnemyData* record = _content->FindRecord<EnemyData>(name);
    if (!record) {
        throw std::logic_error("the content has no enemy kind " + std::string(name));
    }
    // A deque keeps references to earlier elements valid as it grows, so a test may hold several
    // kinds at once. Each call adds a fresh copy, so tuning one leaves the others alone.
    return _kinds.emplace_back(*record);
}

RecordingEnemy& EnemyArena::Spawn(const EnemyData& kind, glm::vec3 position, glm::vec3 facing) {
    GameObject& body = _scene->Instantiate(*kind.Prefab);
    glm::vec3 toward = facing - position;
    // Dropping the height keeps the body upright: from (0, 0, 15) towards the origin this is (0,
    // 0, -15). The two points must differ in x or z, or no direction is left.
    toward.y = 0.0f;
    body.GetTransform().SetPositionAndRotation(position, LookRotation(toward));
    auto enemy = std::make_shared<RecordingEnemy>(*_controller, kind, body);
    _controller->AddEnemy(enemy);
    // The local pointer ends here, so the reference is good only while another owner, such as the
    // controller, keeps the enemy.
    return *enemy;
}

GameObject& EnemyArena::AddTarget(const std::string& name, glm::vec3 position) {
    GameObject& target = _scene->CreateObject(name);
    target.SetLayer(Layers::Player);
    target.GetTransform().SetPosition(position);
    auto& capsule = target.AddComponent<CapsuleCollider>();
    capsule.SetCenter({0.0f, 1.0f, 0.0f});
    return target;
}

void EnemyArena::StepFrames(int count) {
    StepScene(*_scene, count);
}

} // namespace roomfall

#include "enemies/EnemyController.h"

#include "enemies/EnemyBody.h"
#include "flow/GameCanvas.h"
#include "level/RoomController.h"
#include "platform/graphics/Camera.h"
#include "platform/physics/Collider.h"
#include "platform/random/Random.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Scene.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UiRect.h"

#include <algorithm>
#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

namespace roomfall {

void EnemyController::Describe(TypeBuilder& type) {
    type.Field("_infoText", &EnemyController::_infoText).Method("Execute", &EnemyController::Execute);
}

EnemyController* EnemyController::Find(const GameObject& searcher) {
    if (const RoomController* room = RoomController::Nearest(searcher)) {
        if (auto* own = room->Owner().GetComponent<EnemyController>()) {
            return own;
        }
    }
    return searcher.GetScene() ? Find(*searcher.GetScene()) : nullptr;
}

EnemyController* EnemyController::Find(const Scene& scene) {
    EnemyController* found = nullptr;
    scene.ForEachObjectOfType<EnemyController>([&](EnemyController& controller) {
        if (!found || controller._fightOrder > found->_fightOrder) {
            found = &controller;
        }
    });
    return found;
}

void EnemyController::Init() {
    // A room is prepared once; a second call would fill a second pool and think twice as often.
    if (IsInvoking("Execute")) {
        return;
    }
    _roomController = Owner().GetComponent<RoomController>();
    if (const auto* canvas = GetScene().FindObjectOfType<GameCanvas>()) {
        _gameCanvas = canvas->Owner();
    }
    FillInfoTextPool();
    InvokeRepeating("Execute", 0.0f, TickSeconds);
    std::uint64_t latest = 0;
    for (const EnemyController* other : GetScene().FindObjectsOfType<EnemyController>(true)) {
        latest = std::max(latest, other->_fightOrder);
    }
    _fightOrder = latest + 1;
}

void EnemyController::FillInfoTextPool() {
    GameObject* canvas = _gameCanvas.Get();
    const TextLabel* model = _infoText.Get();
    if (!canvas || !model) {
        return;
    }
    for (int label = 0; label < InfoTextPoolSize; ++label) {
        GameObject& copy = GetScene().Instantiate(model->Owner(), canvas);
        copy.SetActive(false);
        // The canvas's first child is drawn beneath the rest of the UI.
        copy.SetSiblingIndex(0);
        _infoTextPool.emplace_back(copy.GetComponent<TextLabel>());
        _infoTexts.push_back(_infoTextPool.back());
    }
}

void EnemyController::OnDestroy() {
    for (const Ref<TextLabel>& label : _infoTexts) {
        if (label) {
            GetScene().Destroy(label->Owner());
        }
    }
}

Enemy& EnemyController::AddEnemy(std::shared_ptr<Enemy> enemy) {
    if (GameObject* body = enemy->Transform()) {
        auto* mark = body->GetComponent<EnemyBody>();
        if (!mark) {
            mark = &body->AddComponent<EnemyBody>();
        }
        if (!mark->GetEnemy()) {
            mark->_enemy = enemy;
            mark->_controller = *this;
        }
    }
    _enemies.push_back(std::move(enemy));
    return *_enemies.back();
}

Enemy* EnemyController::GetEnemy(const GameObject& t) const {
    const auto* body = t.GetComponent<EnemyBody>();
    return body && body->Controller() == this ? body->GetEnemy() : nullptr;
}

void EnemyController::Unmark(const Enemy& enemy) {
    GameObject* body = enemy.Transform();
    auto* mark = body ? body->GetComponent<EnemyBody>() : nullptr;
    if (mark && mark->GetEnemy() == &enemy) {
        mark->_enemy.reset();
        mark->_controller = nullptr;
    }
}

std::size_t EnemyController::AliveCount() const {
    return static_cast<std::size_t>(std::count_if(_enemies.begin(), _enemies.end(), [](const auto& enemy) {
        const roomfall::Collider* collider = enemy->Collider();
        return collider && collider->Enabled();
    }));
}

void EnemyController::Execute() {
    std::size_t index = 0;
    while (index < _enemies.size()) {
        // The enemy lives on the heap, so a registration during its thinking cannot move it.
        Enemy& enemy = *_enemies[index];
        const roomfall::Collider* collider = enemy.Collider();
        if (collider && collider->Enabled()) {
            enemy.Execute();
            ++index;
            continue;
        }
        if (enemy.EnemyClassType() != EnemyClassType::Boss) {
            if (GameObject* body = enemy.Transform()) {
                GetScene().Destroy(*body, BodyLifetime);
            }
        }
        Unmark(enemy);
        _enemies.erase(_enemies.begin() + static_cast<std::ptrdiff_t>(index));
        if (_enemies.empty()) {
            if (RoomController* room = _roomController.Get()) {
                room->RoomDone();
            }
        }
    }
}

void EnemyController::OnPhysicsTick() {
    if (!_isCanSpawn) {
        return;
    }
    for (std::size_t index = 0; index < _enemies.size(); ++index) {
        _enemies[index]->FixedExecute();
    }
}

void EnemyController::GetDamage(GameObject& target, std::string text, glm::vec4 color, float speed,
                                float duration, float scaleModifer) {
    StartRoutine(InfoText(target, std::move(text), color, speed, duration, scaleModifer));
}

Routine EnemyController::InfoText(Ref<GameObject> target, std::string text, glm::vec4 color, float speed,
                                  float duration, float scaleModifer) {
    if (_infoTextPool.empty()) {
        co_return;
    }
    float t = 0.0f;
    Ref<TextLabel> label = _infoTextPool.front();
    _infoTextPool.pop_front();
    if (!label) {
        co_return;
    }
    label->SetText(std::move(text));
    label->SetColor(color);
    label->Owner().SetActive(true);
    const glm::vec4 endColor(color.r, color.g, color.b, 0.0f);
    Transform& transform = label->GetTransform();
    const glm::vec3 scale = transform.LocalScale();
    transform.SetLocalScale(scale * scaleModifer);

    Random& random = GetScene().Services().Rng;
    glm::vec2 direction;
    direction.x = random.Range(-1.0f, 1.0f);
    direction.y = random.Range(0.2f, 1.0f);
    const float length = glm::length(direction);
    direction = length > 1e-5f ? direction / length : glm::vec2(0.0f);

    Ref<UiRect> rect = label->Owner().GetComponent<UiRect>();
    const Camera* camera = Camera::Main(GetScene());
    if (target && rect && camera) {
        const Transform& placed = target->GetTransform();
        const glm::vec3 screen =
            camera->WorldToScreen(placed.Position() + glm::vec3(0.0f, placed.LossyScale().y, 0.0f));
        rect->SetScreenPosition({screen.x, screen.y});
    }
    while (t < duration) {
        co_await NextPhysicsTick{};
        if (!label) {
            co_return;
        }
        t += GetScene().GetTime().DeltaTime();
        if (rect) {
            rect->SetScreenPosition(rect->ScreenPosition() + direction * speed);
        }
        // A blend from the colour it has now, so the fade speeds up toward the end.
        const glm::vec4 current = label->Color();
        label->SetColor(current + (endColor - current) * std::clamp(t / duration, 0.0f, 1.0f));
    }
    label->Owner().SetActive(false);
    transform.SetLocalScale(scale);
    _infoTextPool.push_back(label);
}

EnemyKindTally& EnemyController::Tally(const EnemyData* kind) {
    auto found = std::find_if(_tallies.begin(), _tallies.end(),
                              [kind](const EnemyKindTally& tally) { return tally.Kind == kind; });
    if (found != _tallies.end()) {
        return *found;
    }
    return _tallies.emplace_back(EnemyKindTally{kind, 0, 0.0f, 0.0f});
}

} // namespace roomfall

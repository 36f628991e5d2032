/*
 * Runs one room's enemies from registration to the end of the room. AddEnemy puts an enemy in the
 * registry and marks its body, Execute lets the living think and drops those whose collider is
 * gone or disabled, and OnPhysicsTick moves them once StartSpawn has been called. Dropping the
 * last enemy reports the room as done. Init must run first, because it finds the room to report
 * to, fills the label pool and starts the repeating tick.
 */
#include "enemies/EnemyController.h"

#include "enemies/EnemyBody.h"
#include "platform/math/NumberText.h"
#include "platform/physics/Collider.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Scene.h"
#include "platform/ui/TextLabel.h"
#include "vocabulary/GameScreen.h"
#include "vocabulary/LevelRoom.h"
#include "vocabulary/LevelRun.h"

#include <algorithm>

namespace roomfall {

void EnemyController::Describe(TypeBuilder& type) {
    type.Field("_infoText", &EnemyController::_infoText)
        .Method("Execute", &EnemyController::Execute)
        .TimedCall("Execute");
}

EnemyController* EnemyController::Find(const GameObject& searcher) {
    if (const LevelRoom* room = LevelRoom::Nearest(searcher)) {
        if (auto* own = room->Owner().GetComponent<EnemyController>()) {
            return own;
        }
    }
    return searcher.GetScene() ? Find(*searcher.GetScene()) : nullptr;
}

// Picks the highest stamp. Controllers that Init has not reached still hold 0, and the strict
// comparison keeps the first one visited on a tie, so a scene without any prepared room still
// yields a controller.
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
    _roomController = Owner().GetComponent<LevelRoom>();
    if (const auto* canvas = GetScene().FindObjectOfType<GameScreen>()) {
        _gameCanvas = canvas->Owner();
    }
    // Without a canvas or a label template the pool is left unfilled, and the rest of the setup
    // goes on.
    if (GameObject* canvas = _gameCanvas.Get(); canvas && _infoText) {
        _infoTexts.Fill(GetScene(), *_infoText, *canvas, InfoTextPoolSize);
    }
    InvokeRepeating("Execute", 0.0f, TickSeconds);
    // The new stamp is one above the highest found: with other controllers at 1 and 2, this one
    // gets 3. It is derived from the controllers in the scene, so no counter has to be kept or
    // reset elsewhere.
    std::uint64_t latest = 0;
    for (const EnemyController* other : GetScene().FindObjectsOfType<EnemyController>(true)) {
        latest = std::max(latest, other->_fightOrder);
    }
    _fightOrder = latest + 1;
}

void EnemyController::OnDestroy() {
    _infoTexts.DestroyAll(GetScene());
    _shotPools.DestroyAll(GetScene());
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

// The controller comparison matters because a mark may belong to another room's controller, and
// that enemy must not be handed out here.
Enemy* EnemyController::GetEnemy(const GameObject& t) const {
    const auto* body = t.GetComponent<EnemyBody>();
    return body && body->Controller() == this ? body->GetEnemy() : nullptr;
}

void EnemyController::Unmark(const Enemy& enemy) {
    GameObject* body = enemy.Transform();
    auto* mark = body ? body->GetComponent<EnemyBody>() : nullptr;
    // Only the enemy that holds the mark may clear it. When a body was registered twice, dropping
    // the second enemy must leave the first one's mark in place.
    if (mark && mark->GetEnemy() == &enemy) {
        mark->_enemy.reset();
        mark->_controller = nullptr;
    }
}

// Uses the same test as Execute, so between a death and the next tick this count can be lower than
// EnemyCount.
std::size_t EnemyController::AliveCount() const {
    return static_cast<std::size_t>(std::count_if(_enemies.begin(), _enemies.end(), [](const auto& enemy) {
        const roomfall::Collider* collider = enemy->Collider();
        return collider && collider->Enabled();
    }));
}

void EnemyController::Execute() {
    std::size_t index = 0;
    // The index moves on only past a living enemy. Erasing slides the next one into the same slot:
    // after dropping index 1 of three, the former index 2 is at 1 and is handled in this same
    // tick.
    while (index < _enemies.size()) {
        // The enemy lives on the heap, so a registration during its thinking cannot move it.
        Enemy& enemy = *_enemies[index];
        const roomfall::Collider* collider = enemy.Collider();
        if (collider && collider->Enabled()) {
            enemy.Execute();
            ++index;
            continue;
        }
        // A boss's body is left standing here, though its entry is dropped like the others.
        if (enemy.EnemyClassType() != EnemyClassType::Boss) {
            if (GameObject* body = enemy.Transform()) {
                GetScene().Destroy(*body, BodyLifetime);
            }
        }
        // Has to come before the erase, which may release the last owner of the enemy and leave
        // the reference dangling.
        Unmark(enemy);
        _enemies.erase(_enemies.begin() + static_cast<std::ptrdiff_t>(index));
        // Checked only right after a drop, so a registry that was empty from the start does not
        // report the room done on every tick.
        if (_enemies.empty()) {
            if (LevelRoom* room = _roomController.Get()) {
                room->RoomDone();
            }
        }
    }
}

void EnemyController::OnPhysicsTick() {
    if (!_isCanSpawn) {
        return;
    }
    // Goes by index and reads the size anew each time, so an enemy registered during a walk cannot
    // invalidate the loop.
    for (std::size_t index = 0; index < _enemies.size(); ++index) {
        _enemies[index]->FixedExecute();
    }
}

void EnemyController::GetDamage(GameObject& target, std::string text, glm::vec4 color, float speed,
                                float duration, float scaleModifier) {
    _infoTexts.Show(*this, target, std::move(text), color, speed, duration, scaleModifier);
}

void EnemyController::ShowHit(GameObject& target, float damage, bool isCritical, float criticalScale) {
    // (255, 235, 4) in 8-bit terms.
    constexpr glm::vec4 criticalColor{1.0f, 0.92156863f, 0.015686275f, 1.0f};
    if (isCritical) {
        GetDamage(target, DamageText(damage), criticalColor, 3.0f, 3.5f, criticalScale);
    } else {
        GetDamage(target, DamageText(damage), glm::vec4(1.0f), 2.0f, 3.0f, 1.0f);
    }
}

// The room's tally counts the kill even when the scene has no level run to pass it on to.
void EnemyController::CountKill(const EnemyData* kind) {
    ++Tally(kind).Killed;
    if (auto* level = GetScene().FindObjectOfType<LevelRun>()) {
        level->CountKill();
    }
}

// Kinds are told apart by the record's address, and null gets an entry of its own. The returned
// reference holds only until another kind is added, since the vector may then move its entries, so
// use it at once.
EnemyKindTally& EnemyController::Tally(const EnemyData* kind) {
    auto found = std::find_if(_tallies.begin(), _tallies.end(),
                              [kind](const EnemyKindTally& tally) { return tally.Kind == kind; });
    if (found != _tallies.end()) {
        return *found;
    }
    return _tallies.emplace_back(EnemyKindTally{kind, 0, 0.0f, 0.0f});
}

} // namespace roomfall

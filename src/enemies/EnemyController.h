#pragma once

#include "enemies/Enemy.h"
#include "enemies/EnemyKindTally.h"
#include "enemies/EnemyShotPools.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"
#include "platform/ui/FloatingTextPool.h"

#include <cstdint>
#include <glm/vec4.hpp>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace roomfall {

class GameObject;
class LevelRoom;
class Scene;
class TextLabel;
class TypeBuilder;

// The enemies of one room, on the room's root next to its RoomController. It keeps the room's
// registry of enemies, lets each think every 0.1 s ("Execute", a repeating timed call started by
// Init) and walk on every physics tick once the fight has started, drops the dead (destroying
// their bodies 2 s later, bosses' excepted) and tells the room it is done when the registry
// empties. It marks each registered body with an EnemyBody, through which guns map a hit
// collider to its enemy, and it shows the floating damage numbers from a pool of labels made up
// front.
//
// Several rooms with controllers can stand in the scene at once (the room behind the player, the
// one being fought, the one being lowered). Which of them guns and bosses mean by "the" enemy
// controller is settled by Find, without any state outside the scene: a boss stands in its room
// and takes that room's controller; anyone else takes the controller whose room was prepared last
// (Init stamps each controller with a number one above every other controller's). Rooms are
// built one at a time, when the room before is done, so the room prepared last is the one being
// fought, or the next one about to be, while the rooms behind have no enemies left.
class EnemyController : public Behaviour {
public:
    static constexpr int InfoTextPoolSize = 500;
    static constexpr float TickSeconds = 0.1f;
    // Seconds from dropping a dead enemy to destroying its body.
    static constexpr float BodyLifetime = 2.0f;

    static void Describe(TypeBuilder& type);

    // The controller of the room `searcher` stands in, else the one of the room prepared last,
    // else the scene's first active controller; nullptr when the scene has none.
    static EnemyController* Find(const GameObject& searcher);
    static EnemyController* Find(const Scene& scene);

    // Finds the room and the canvas, makes the number pool and starts the 0.1-second tick.
    void Init();
    // The fight has started: enemies walk.
    void StartSpawn() { _isCanSpawn = true; }
    Enemy& AddEnemy(std::shared_ptr<Enemy> enemy);
    // The first enemy registered here whose body is `t`, or nullptr: a hit on such an object
    // deals nothing. Found through the body's EnemyBody, without a search.
    Enemy* GetEnemy(const GameObject& t) const;
    // Floats `text` up from above `target` in `color`, fading out over `duration` seconds, moving
    // `speed` screen pixels per physics tick, at `scaleModifier` times the label's size.
    void GetDamage(GameObject& target, std::string text, glm::vec4 color, float speed, float duration,
                   float scaleModifier);
    // Floats a hit's damage up from above `target`: white, or yellow, quicker, longer and at
    // `criticalScale` times the label's size for a critical hit.
    void ShowHit(GameObject& target, float damage, bool isCritical, float criticalScale);
    // The 0.1-second tick.
    void Execute();

    std::size_t EnemyCount() const { return _enemies.size(); }
    // Registered enemies whose collider is still enabled.
    std::size_t AliveCount() const;
    std::size_t FreeInfoTextCount() const { return _infoTexts.IdleCount(); }
    // The bullets, impacts and launch sounds of this room's enemies' shots.
    EnemyShotPools& ShotPools() { return _shotPools; }

    // What the enemies of each kind took and dealt; bosses' entries are counted under no kind.
    std::span<const EnemyKindTally> Tallies() const { return _tallies; }
    void CountHit(const EnemyData* kind, float damage) { Tally(kind).DamageTaken += damage; }
    void CountDamageToPlayer(const EnemyData* kind, float damage) { Tally(kind).DamageToPlayer += damage; }
    // Also counts the kill toward the level's results.
    void CountKill(const EnemyData* kind);

protected:
    void OnPhysicsTick() override;
    // The floating numbers live on the canvas, outside the room, and the shots' pooled objects
    // at the scene's root; they go with the room.
    void OnDestroy() override;

private:
    EnemyKindTally& Tally(const EnemyData* kind);
    // Empties the body's EnemyBody of the dropped enemy.
    static void Unmark(const Enemy& enemy);

    Ref<GameObject> _gameCanvas;
    Ref<TextLabel> _infoText;
    Ref<LevelRoom> _roomController;
    bool _isCanSpawn = false;
    std::vector<std::shared_ptr<Enemy>> _enemies;
    FloatingTextPool _infoTexts;
    // Stamped by Init: the controller of the room prepared last has the highest.
    std::uint64_t _fightOrder = 0;
    std::vector<EnemyKindTally> _tallies;
    EnemyShotPools _shotPools;
};

} // namespace roomfall

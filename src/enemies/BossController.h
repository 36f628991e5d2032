#pragma once

#include "enemies/EnemyShotPools.h"
#include "platform/content/TemplateRef.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Slider.h"
#include "vocabulary/PickableDrop.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace roomfall {

class Boss;
class EnemyController;
class GameObject;
class PlayerController;
class RoomData;
class TypeBuilder;

// The base of every boss, on the root of each boss template; each boss kind derives from it and
// adds its attacks. A boss room holds its bosses inactive and wakes one: on that first activation
// the boss joins the registry of its room's enemy controller as a Boss entry, whose disabled
// collider later tells the room that the boss is dead. ActivateBoss starts the fight: the health
// grows with the room's rank and a copy of the health bar template goes on the game canvas, with
// the boss's name and, as the bar's last child, a second bar that each boss kind fills as it
// likes.
//
// The player's hits arrive through the Boss entry, with the player's bonus against bosses added,
// and each shows a floating number and plays the HitFlash on the boss's root, if it has one (its
// parts name the body alone, not the arena's blocks a boss template may carry). The killing hit
// drops the boss's pickups, all at one point near the boss, with extra rolls for rooms above rank
// 2; the body stays in the room on layer 0 with its collider off and its death effect shown.
//
// A boss kind overriding OnStart, ActivateBoss, BoostPerRank or Dead calls the base version
// first. Attacks run only while the fight is on (IsActive) and hurt the player through HurtPlayer,
// which counts the damage for the run's report.
class BossController : public Behaviour {
public:
    static constexpr float DropScatter = 2.0f;
    // The child of the health bar's copy that shows the fight's progress.
    static constexpr const char* ProgressBarName = "ProgressBar";

    static void Describe(TypeBuilder& type);

    // The boss's current health; the Boss entry keeps the health it started with.
    float HP() const { return _hp; }
    // The fight is on: from ActivateBoss until the death.
    bool IsActive() const { return _isActive; }
    // A hit of `dmg` before the player's bonus; true when it killed the boss. A dead boss takes
    // nothing and shows nothing.
    bool GetDamage(float dmg, bool isCrit);
    // Starts the fight in the room of `data`, whose rank scales the boss.
    virtual void ActivateBoss(const roomfall::RoomData& data);

    const std::string& BossName() const { return _bossName; }
    // The boss's entry in the enemy registry; nullptr before the first activation.
    const Boss* Entry() const { return _boss.get(); }
    // The copy of the health bar on the canvas, from ActivateBoss until the death.
    Slider* HPBar() const { return _hpBarCopy.Get(); }
    Slider* ProgressBar() const { return _progressBar.Get(); }
    // The health bar the boss copies onto the canvas.
    const TemplateRef& HPBarTemplate() const { return _hpBar; }
    std::uint32_t Mask() const { return static_cast<std::uint32_t>(_mask); }
    // Seconds of scaled time from ActivateBoss to the death, or to now while the fight is on; 0
    // before the fight.
    double FightSeconds() const;
    // The damage the boss's own attacks dealt to the player.
    float DamageToPlayer() const { return _damageToPlayer; }

protected:
    // Registers the Boss entry with the enemy controller of the room the boss stands in.
    void OnStart() override;
    // The bar copy lives on the canvas, outside the boss; it goes with the boss.
    void OnDestroy() override;
    // Takes the last child of the health bar copy as the second bar.
    virtual void SetBarProgress();
    virtual void Dead();
    virtual void BoostPerRank();

    // Hurts the player if `target` is the player's object and still in play, and counts it.
    void HurtPlayer(GameObject& target, float damage);
    // The rank of the room the boss stands in; 1 outside a room.
    int Rank() const;

    std::vector<PickableDrop> _drop;
    bool _isActive = false;
    std::string _bossName;
    // The health bar template, and from ActivateBoss on the boss's copy of it on the canvas.
    TemplateRef _hpBar;
    Ref<Slider> _hpBarCopy;
    // The layers the boss's attacks test, as a mask (content holds it as a number).
    int _mask = 0;
    Ref<GameObject> _fx;
    float _hp = 500.0f;
    Ref<GameObject> _rotorMain;
    Ref<Slider> _progressBar;
    const roomfall::RoomData* _roomData = nullptr;
    Ref<EnemyController> _enemyController;
    Ref<PlayerController> _player;
    std::shared_ptr<Boss> _boss;
    bool _isFire = true;
    // The boss's shots, their impacts and sounds, made once and used again.
    EnemyShotPools _shotPools;

private:
    void SetBarHP();
    void RollDrops();

    float _scalePerRankHealth = 0.1f;
    float _boostRankReward = PickableDrop::DefaultBoost;
    float _damageToPlayer = 0.0f;
    std::optional<double> _fightStart;
    std::optional<double> _fightEnd;
};

} // namespace roomfall

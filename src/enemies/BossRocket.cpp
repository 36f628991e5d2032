/*
 * Runs a turret boss as a cycle of two routines, one loading a rack of missiles and one firing it
 * empty. ActivateBoss starts the first load; OnTick starts Fire, Fire starts the next Reload once
 * the rack is empty, and the end of Reload clears `_isFire` so that OnTick can fire again. Both
 * routines share `_missiles`, the progress bar and `_isReadyFire`, which Dead clears to stop them.
 * Each fired missile gets its own MissileFlight, which follows a random curve and applies the
 * blast where it lands.
 */
#include "enemies/BossRocket.h"

#include "enemies/ArcFlight.h"
#include "enemies/PartNames.h"
#include "enemies/ShotFlight.h"
#include "platform/math/Rotation.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/random/Random.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Slider.h"
#include "player/PlayerController.h"
#include "vocabulary/RankGrowth.h"
#include "vocabulary/RoomData.h"

#include <algorithm>
#include <optional>
#include <utility>

namespace roomfall {

// Each Within bounds the field registered just before it, so the two must stay together. The lower
// bound of 0.01 on the speed keeps a missile moving.
void BossRocket::Describe(TypeBuilder& type) {
    BossController::Describe(type);
    type.Field("_misslePoints", &BossRocket::_misslePoints)
        .Field("_misslePrefab", &BossRocket::_misslePrefab)
        .Field("_explosionPrefab", &BossRocket::_explosionPrefab)
        .Field("_barrel", &BossRocket::_barrel)
        .Field("_damage", &BossRocket::_damage)
        .Within(0, 100000)
        .Field("_damageBoostRank", &BossRocket::_damageBoostRank)
        .Field("_missleFirerate", &BossRocket::_missleFirerate)
        .Within(0, 100)
        .Field("_firerateBoostRank", &BossRocket::_firerateBoostRank)
        .Field("_missleVelocity", &BossRocket::_missleVelocity)
        .Within(0.01, 1000)
        .Field("_velocityBoostRank", &BossRocket::_velocityBoostRank)
        .Field("_reloadSpeed", &BossRocket::_reloadSpeed)
        .Within(0, 100)
        .Field("_reloadBoostRank", &BossRocket::_reloadBoostRank)
        .Field("_damageArea", &BossRocket::_damageArea)
        .Within(0, 100);
}

void BossRocket::OnStart() {
    BossController::OnStart();
    // Emptied first, so a second start would not list the slots twice.
    _missileSlots.clear();
    if (const GameObject* points = _misslePoints.Get()) {
        // The slots are taken once, before anything is loaded: Reload hangs missiles beside the
        // slots under the same parent, so a later walk over the children would count missiles as
        // slots.
        for (std::size_t slot = 0; slot < points->ChildCount(); ++slot) {
            _missileSlots.emplace_back(points->Child(slot));
        }
    }
}

void BossRocket::BoostPerRank() {
    BossController::BoostPerRank();
    // Each rank adds the same share of the value as authored; the intervals shorten, down to
    // their floors.
    const RankGrowth growth(_roomData->Rank);
    // Every line reads the field it overwrites, so the authored value is gone afterwards and a
    // second call would boost the boosted value.
    _damage = growth.Stepped(_damage, _damage * _damageBoostRank);
    _missleVelocity = growth.Stepped(_missleVelocity, _missleVelocity * _velocityBoostRank);
    // With the default 0.2 s and share 0.1, a step takes off 0.02 s, so the floor of 0.1 s is
    // reached after five steps.
    _missleFirerate =
        std::max(growth.Stepped(_missleFirerate, -(_missleFirerate * _firerateBoostRank)), MinFirerate);
    _reloadSpeed = std::max(growth.Stepped(_reloadSpeed, -(_reloadSpeed * _reloadBoostRank)), MinReloadSpeed);
}

void BossRocket::ActivateBoss(const RoomData& data) {
    BossController::ActivateBoss(data);
    // Set before Reload starts, because its loop loads nothing while this is false.
    _isReadyFire = true;
    if (Slider* bar = _progressBar.Get()) {
        // One unit of the bar is one missile: Reload adds 1 for a slot and Fire takes 1 for a
        // shot.
        bar->SetMaxValue(static_cast<float>(_missileSlots.size()));
        bar->SetValue(0.0f);
    }
    StartRoutine(Reload(0.0f));
}

// Reload and Fire test the flag again after every wait, so they end at their next wake-up.
// Missiles already launched do not look at it.
void BossRocket::Dead() {
    BossController::Dead();
    _isReadyFire = false;
}

void BossRocket::OnTick() {
    if (!_isActive) {
        TiltBarrel(RestTiltDegrees, BarrelRestTurn);
        return;
    }
    if (_isReadyFire) {
        LookAtTarget();
    } else {
        TiltBarrel(RestTiltDegrees, BarrelRestTurn);
    }
    // Fire sets the flag and Reload clears it when it ends, so the frames in between start
    // nothing.
    if (!_isFire) {
        StartRoutine(Fire());
    }
}

void BossRocket::LookAtTarget() {
    GameObject* rotor = _rotorMain.Get();
    const PlayerController* player = _player.Get();
    if (rotor && player) {
        const glm::vec3 target = player->GetTransform().Position();
        Transform& rotorTransform = rotor->GetTransform();
        // The aim point takes the rotor's own height, so the player's height does not affect the
        // turn.
        const glm::vec3 aim(target.x, rotorTransform.Position().y, target.z);
        const glm::vec3 direction = aim - GetTransform().Position();
        // A zero vector has no direction to look along, so the rotor keeps its rotation for that
        // frame.
        if (direction != glm::vec3(0.0f)) {
            rotorTransform.SetRotation(Slerp(rotorTransform.Rotation(), LookRotation(direction), RotorTurn));
        }
    }
    TiltBarrel(AimTiltDegrees, BarrelAimTurn);
}

void BossRocket::TiltBarrel(float degrees, float factor) {
    GameObject* barrel = _barrel.Get();
    if (!barrel) {
        return;
    }
    Transform& transform = barrel->GetTransform();
    const glm::quat current = transform.LocalRotation();
    // Only the x angle is set. The goal's y and z angles are the y and z parts of the current
    // rotation quaternion, taken as degrees: they stay near 0 while the barrel turns about x alone,
    // so the goal lies within a degree of a plain tilt.
    const glm::quat goal = FromEulerDegrees({degrees, current.y, current.z});
    // Each call covers a share of the angle still left, so the turn slows as it nears the goal.
    // From 30 to -35 degrees at 0.05, the first frame turns about 3.25 degrees and later ones
    // less.
    transform.SetLocalRotation(Slerp(current, goal, factor));
}

Routine BossRocket::Reload(float delay) {
    // A working copy: a picked slot is erased from it, so one run cannot load the same slot twice.
    // It starts with every slot, which suits a rack that is empty when the run begins.
    std::vector<Ref<GameObject>> freeSlots = _missileSlots;
    Random& random = GetScene().Services().Rng;
    while (_missiles.size() < _missileSlots.size() && _isReadyFire && !freeSlots.empty() && _misslePrefab) {
        if (Slider* bar = _progressBar.Get()) {
            bar->SetValue(bar->Value() + 1.0f);
        }
        const auto pick = static_cast<std::size_t>(random.Range(0, static_cast<int>(freeSlots.size())));
        if (const GameObject* slot = freeSlots[pick].Get()) {
            GameObject& missile = _shotPools.Copy(GetScene(), *_misslePrefab);
            // The missile becomes a sibling of its slot and so moves with the rack until launch.
            // Its world position and rotation are then copied from the slot.
            missile.SetParent(slot->Parent(), false);
            missile.GetTransform().SetPositionAndRotation(slot->GetTransform().Position(),
                                                          slot->GetTransform().Rotation());
            missile.SetActive(true);
            if (GameObject* exhaust = missile.FindChild(PartNames::Exhaust)) {
                // Step lights the exhaust in flight, and a missile waiting in the rack must not
                // show it.
                exhaust->SetActive(false);
            }
            _missiles.emplace_back(missile);
        }
        freeSlots.erase(freeSlots.begin() + static_cast<std::ptrdiff_t>(pick));
        co_await Seconds{delay};
    }
    _isFire = false;
}

Routine BossRocket::Fire() {
    _isFire = true;
    const float cooldown = _missleFirerate * static_cast<float>(_missiles.size());
    Random& random = GetScene().Services().Rng;
    while (!_missiles.empty() && _isReadyFire) {
        if (Slider* bar = _progressBar.Get()) {
            bar->SetValue(bar->Value() - 1.0f);
        }
        const auto pick = static_cast<std::size_t>(random.Range(0, static_cast<int>(_missiles.size())));
        // The reference is copied out before the erase, which shifts the later entries down. From
        // here the missile no longer counts as loaded, even if it or the player is gone and no
        // flight starts.
        const Ref<GameObject> missile = _missiles[pick];
        _missiles.erase(_missiles.begin() + static_cast<std::ptrdiff_t>(pick));
        if (PlayerController* player = _player.Get(); missile && player) {
            StartRoutine(NewProjectileBezier(missile, Ref<GameObject>(player->Owner())));
        }
        co_await Seconds{_missleFirerate};
    }
    // A boss killed mid-volley leaves the rest of the rack loaded and does not reload.
    if (_missiles.empty() && _isReadyFire) {
        // The reload time covers the whole rack, so it is divided among the slots: 1 s over 8
        // slots loads one every 0.125 s.
        StartRoutine(Reload(_reloadSpeed / static_cast<float>(_missileSlots.size())));
    }
    co_await Seconds{cooldown};
}

// The first control point lies straight ahead, so the missile leaves along its nose. The second is
// the midpoint between missile and player, pushed along the missile's own right and up axes: from
// (0, 2, 0) to (6, 0, 8) it starts at (3, 1, 4). The player's position is read only here, so the
// missile does not home, and the path ends at height 0.
CubicBezierPath BossRocket::GenerateBezierCurve(const GameObject& start, const GameObject& target) const {
    Random& random = GetScene().Services().Rng;
    const Transform& from = start.GetTransform();
    const glm::vec3 p0 = from.Position();
    const glm::vec3 p1 = p0 + LaunchReach * from.Forward();
    const glm::vec3 to = target.GetTransform().Position();
    const float side = random.Range(-MaxSideBend, MaxSideBend);
    const float lift = random.Range(0.0f, MaxUpBend);
    const glm::vec3 p2 = (p0 + to) * 0.5f + from.Right() * side + from.Up() * lift;
    const float landingX = to.x + random.Range(-MaxLandingOffset, MaxLandingOffset);
    const float landingZ = to.z + random.Range(-MaxLandingOffset, MaxLandingOffset);
    return CubicBezierPath(p0, p1, p2, glm::vec3(landingX, 0.0f, landingZ), PathPointCount);
}

// A missile off its rack to near where the player stands, blasting what stands on the boss's mask
// under its marker when it lands, with an explosion the size of its blast where it came down.
class BossRocket::MissileFlight {
public:
    // Keeps a plain reference to the boss, so the boss must outlive the flight.
    MissileFlight(BossRocket& boss, Ref<GameObject> missile, Ref<GameObject> target)
        : _boss(boss), _missile(std::move(missile)), _target(std::move(target)) {}

    bool Launch() {
        // Detached before the path is built, so the rack's later movement does not carry the
        // missile along.
        _missile->SetParent(nullptr);
        CubicBezierPath path = _boss.GenerateBezierCurve(*_missile, *_target);
        _boss._shotPools.PlaySound(_boss, *_missile, _missile->GetTransform().Position(), EffectLifetime);
        GameObject* marker = _missile->FindChild(PartNames::Marker);
        _exhaust = _missile->FindChild(PartNames::Exhaust);
        _flight.emplace(*_missile, std::move(path), _boss._missleVelocity, marker, _boss._damageArea,
                        _boss._damageArea);
        return true;
    }

    // This and ShotExists test only whether the missile object still exists, not whether the boss
    // is alive.
    bool InAir() const { return static_cast<bool>(_missile); }
    bool ShotExists() const { return static_cast<bool>(_missile); }

    // Returns false while the missile is under way and true on the step that lands it, after the
    // blast has been applied.
    bool Step(float deltaTime) {
        Transform& transform = _missile->GetTransform();
        if (GameObject* exhaust = _exhaust.Get()) {
            exhaust->SetActive(true);
        }
        if (!_flight->Fly(transform, deltaTime)) {
            return false;
        }
        const glm::vec3 position = transform.Position();
        if (auto* physics = _boss.GetScene().GetSystem<PhysicsWorld>()) {
            // `_found` is shared by all of this boss's missiles, so its contents count only until
            // the next query and are used up at once.
            physics->OverlapSphere(position, _flight->BlastRadius(), _boss.Mask(), _boss._found);
            for (Collider* found : _boss._found) {
                _boss.AttackResult(position, found->Owner());
            }
        }
        return true;
    }

    void End() {
        Scene& scene = _boss.GetScene();
        if (const GameObject* model = _boss._explosionPrefab.Get()) {
            GameObject& explosion =
                _boss._shotPools.ShowEffect(_boss, *model, _flight->Impact(), EffectLifetime);
            // Scaled from the template, not from the pooled copy's present scale, so reuse does
            // not multiply the size again.
            explosion.GetTransform().SetLocalScale(model->GetTransform().LocalScale() * _boss._damageArea);
        }
        _flight->PutAway(scene, _missile.Get(), *_boss._misslePrefab);
    }

private:
    BossRocket& _boss;
    Ref<GameObject> _missile;
    Ref<GameObject> _target;
    // Found once at launch: the step lights it every frame of the flight.
    Ref<GameObject> _exhaust;
    std::optional<ArcFlight> _flight;
};

// Only builds the flight and hands it to FlyShot, whose routine Fire starts. Must stay below
// MissileFlight, which the header only declares.
Routine BossRocket::NewProjectileBezier(Ref<GameObject> projectile, Ref<GameObject> target) {
    return FlyShot(*this, MissileFlight(*this, std::move(projectile), std::move(target)));
}

// The impact position is ignored: damage does not fall off toward the edge of the blast.
void BossRocket::AttackResult(glm::vec3, GameObject& target) {
    HurtPlayer(target, _damage);
}

} // namespace roomfall

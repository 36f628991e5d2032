#pragma once

#include "enemies/BossController.h"
#include "enemies/LandingMarker.h"
#include "platform/content/TemplateRef.h"
#include "platform/math/CubicBezierPath.h"
#include "platform/scene/Ref.h"
#include "platform/time/Routine.h"

#include <cstddef>
#include <glm/vec3.hpp>
#include <vector>

namespace roomfall {

class Collider;
class GameObject;
class TypeBuilder;

// The launcher boss: a rotor that turns toward the player, a barrel on it that tilts up while it
// aims, and a rack of missile slots. It fills the rack one slot per frame when the fight starts,
// then fires volleys: every loaded missile in turn, in random order, each along its own curved
// path to a point near where the player stood at launch, with a marker growing on the ground
// where it will land and an outline of the marker's final size around it. After a volley it
// reloads the rack slot by slot. Its damage, missile speed, firing interval and reload grow
// stronger with the room's rank.
//
// A missile (a copy of `_misslePrefab`) carries an audio source whose clip is its launch sound;
// its child 0 is the flight effect, shown only in flight, and its last child the landing marker,
// whose child 0 is the marker's outline. Marker and outline leave the missile at launch and lie
// flat on the ground at the scene's root until it lands; then they go back on the missile, which
// waits switched off for a later reload. Missiles, explosions and sounds come from the boss's
// shot pools.
class BossRocket final : public BossController {
public:
    static constexpr std::size_t PathPointCount = 30;
    // Floors of the firing interval and of the whole rack's reload, in seconds.
    static constexpr float MinFirerate = 0.1f;
    static constexpr float MinReloadSpeed = 0.5f;
    // The control point that bends a flight lies this far ahead of the missile.
    static constexpr float LaunchReach = 2.0f;
    static constexpr float MaxSideBend = 3.0f;
    static constexpr float MaxUpBend = 3.0f;
    // How far from where the player stood a missile may land, on x and on z.
    static constexpr float MaxLandingOffset = 1.0f;
    static constexpr float MarkerHeight = LandingMarker::Height;
    // Barrel tilts about its x axis: up while aiming, down at rest.
    static constexpr float AimTiltDegrees = -35.0f;
    static constexpr float RestTiltDegrees = 30.0f;
    // Per-frame turn factors.
    static constexpr float RotorTurn = 0.1f;
    static constexpr float BarrelAimTurn = 0.05f;
    static constexpr float BarrelRestTurn = 0.02f;
    // Launch sounds and explosions are put away this long after they start.
    static constexpr float EffectLifetime = 2.0f;

    static void Describe(TypeBuilder& type);

    void ActivateBoss(const RoomData& data) override;

    // The path of a missile from `start` to near where `target` stands, at ground height.
    CubicBezierPath GenerateBezierCurve(const GameObject& start, const GameObject& target) const;

    // The missiles in the rack, not yet fired.
    const std::vector<Ref<GameObject>>& LoadedMissiles() const { return _missiles; }
    std::size_t SlotCount() const { return _missileSlots.size(); }
    const TemplateRef& MissilePrefab() const { return _misslePrefab; }
    bool IsReadyFire() const { return _isReadyFire; }
    float Damage() const { return _damage; }
    float MissileFirerate() const { return _missleFirerate; }
    float MissileVelocity() const { return _missleVelocity; }
    float ReloadSpeed() const { return _reloadSpeed; }
    float DamageArea() const { return _damageArea; }

protected:
    void OnStart() override;
    void OnTick() override;
    void Dead() override;
    void BoostPerRank() override;

    Ref<GameObject> _barrel;
    float _damage = 50.0f;
    float _missleFirerate = 0.2f;
    float _missleVelocity = 5.0f;
    float _reloadSpeed = 1.0f;
    float _damageArea = 1.0f;

private:
    void LookAtTarget();
    // Turns the barrel toward a tilt of `degrees` about its x axis by `factor` of the way.
    void TiltBarrel(float degrees, float factor);
    void AttackResult(glm::vec3 impactPosition, GameObject& target);
    // Loads the free slots, one each `delay` seconds (one a frame for 0).
    Routine Reload(float delay);
    // One volley: every loaded missile, `_missleFirerate` apart.
    Routine Fire();
    // A missile's flight (see ShotFlight.h).
    class MissileFlight;
    Routine NewProjectileBezier(Ref<GameObject> projectile, Ref<GameObject> target);

    Ref<GameObject> _misslePoints;
    TemplateRef _misslePrefab;
    TemplateRef _explosionPrefab;
    float _damageBoostRank = 0.1f;
    float _firerateBoostRank = 0.1f;
    float _velocityBoostRank = 0.025f;
    float _reloadBoostRank = 0.05f;
    bool _isReadyFire = false;
    std::vector<Ref<GameObject>> _missileSlots;
    std::vector<Ref<GameObject>> _missiles;
    // Kept between overlap queries so that a landing allocates nothing once warm.
    std::vector<Collider*> _found;
};

} // namespace roomfall

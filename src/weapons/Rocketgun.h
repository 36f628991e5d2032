#pragma once

#include "platform/math/CubicBezierPath.h"
#include "platform/scene/Ref.h"
#include "weapons/Weapon.h"

#include <cstddef>

namespace roomfall {

// The rocket launcher. Every shot that spends a round, with a target in sight, sends a rocket from
// a random one of the gun's launch points along a curve that bends sideways and upward to the spot
// where the target stood at launch; there it explodes and damages every enemy within the blast,
// wherever the target has gone meanwhile. The explosion is a pooled effect whose sphere collider
// (kept disabled in the content, so that it only gives the size) sets the blast radius. Its own
// cards raise the fire rate, the damage of a critical hit, the blast's size and the chance of a
// second rocket per shot.
class Rocketgun : public Weapon {
public:
    // The points of a rocket's path, its start not counted.
    static constexpr std::size_t PathPoints = 20;

    static void Describe(TypeBuilder& type);

    bool Shot() override;

    // Launches one rocket at where `target` stands now, as each shot does.
    void Projectile(GameObject& target);
    // The path from `start`, leaving along its facing, to where `target` stands now, through a
    // point beside and above the middle of the way (to the player's right and up).
    CubicBezierPath GenerateBezierCurve(const GameObject& start, const GameObject& target) const;

    // Blasts so far, and the most enemies one blast has hit.
    int Blasts() const { return _blasts; }
    int MaxHitsPerBlast() const { return _maxHitsPerBlast; }

protected:
    // The Rocketgun's own cards: Firerate, Damage, Range and Chance.
    std::optional<GunCardTable> OwnCards() override;
    // Rockets and explosions only; no muzzle flash copies.
    void Init(WeaponData& data) override;
    void MuzzleFlash() override {}

private:
    // Launches the rocket at once, then flies it one path point at most per frame, from the frame
    // after the launch, and blows it up at the path's end; ends at its next step once the rocket
    // or its explosion is gone (with the gun, which owns them).
    Routine Flight(Ref<GameObject> rocket, Ref<GameObject> explosion, CubicBezierPath path);
    void Explode(GameObject& rocket, GameObject& explosion, glm::vec3 impact);

    Ref<GameObject> _spawnPoints;
    float _areaModifier = 1.0f;
    // Chance in percent of a second rocket per shot.
    float _extraRocketChance = 0.0f;

    int _blasts = 0;
    int _maxHitsPerBlast = 0;
};

} // namespace roomfall

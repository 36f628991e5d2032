#pragma once

#include "platform/scene/Ref.h"
#include "weapons/Weapon.h"

namespace roomfall {

// The gun of homing bolts that chain between enemies. Every shot that spends a round sends a bolt
// of the pool after the player's target; on arrival it deals its hit and jumps to another enemy
// near the impact, until its bounces are used up or no enemy is left to jump to. Later hits of a
// bolt deal more with the bounce-damage card, and by the chance card a hit may keep its bounce.
// The target is the gun's, shared by every bolt in flight: a new shot, or another bolt's jump,
// turns them all toward it.
//
// A bolt jumps to any enemy in reach but the one it has just hit, so two enemies close together
// pass a chain back and forth. However high the chance of keeping a bounce, a bolt ends after
// `MaxHitsPerBolt` hits.
class Teslagun : public Weapon {
public:
    // The most hits one bolt deals, whatever its bounces and the chance of keeping them.
    static constexpr int MaxHitsPerBolt = 20;

    static void Describe(TypeBuilder& type);

    bool Shot() override;

protected:
    // The Teslagun's own cards: Firerate, Damage, Chance and Count.
    std::optional<GunCardTable> OwnCards() override;
    // Keeps the bounce count set on the gun object as the base of the Count card.
    void OnCreate() override;

private:
    // A bolt is caught by its target once this close to the aim point.
    static constexpr float HitDistance = 0.2f;

    void Projectile();
    // Flies the bolt after the gun's target once per frame, from the launch frame on, and deals
    // the chain's hits; the bolt is put away when the chain ends, and the routine ends at its next
    // step once the bolt is gone (with the gun, which owns it).
    Routine Flight(Ref<GameObject> bolt);
    // Where a bolt aims at a target: its position raised by half its height.
    static glm::vec3 AimPoint(const Collider& target);
    // The first living enemy collider within the record's range of the impact other than the one
    // just hit, or nullptr.
    Collider* NextTarget(const GameObject& bolt, const Collider& hit);
    // Draws the bolt's arc, a zigzag from where its last leg began to where it is now.
    static void DrawArc(GameObject& bolt, glm::vec3 from);

    // Hits per bolt.
    int _bounceCount = 3;
    Ref<Collider> _target;
    // Chance in percent that a hit does not use up a bounce.
    float _extraBounceChance = 0.0f;
    int _bounceCountDefault = 3;
    // Extra damage in percent for each earlier hit of the same bolt.
    float _damageBounceModifer = 0.0f;
};

} // namespace roomfall

#pragma once

#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

#include <vector>

namespace roomfall {

class BoxCollider;
class Collider;
class PlayerController;
class TypeBuilder;

// A zone in a room that heals the player standing in it: every `_tick` seconds of scaled time it
// tests its box (on its own object) for the player and restores `_healPerTick` health, more in
// rooms of higher rank. It heals from the moment its room is shown until the room goes, whether
// or not the room has been entered or is done; at full health a heal still goes to the player,
// whose health bar keeps it at the cap and shows no text.
class HealArea final : public Behaviour {
public:
    static void Describe(TypeBuilder& type);

    // Adds the rank bonus of the room the area stands in to the heal per check: once on the
    // first active frame, and again with every further call.
    void UgpradeHeal();
    // One heal check.
    void Healing();

    float HealPerTick() const { return _healPerTick; }

protected:
    void OnStart() override;

private:
    // Whether the box overlaps the player as it stands in the world: its centre offset carried
    // through its object, its size times the object's world scale, turned with the object.
    bool PlayerInBox();

    float _tick = 0.1f;
    float _healPerTick = 1.0f;
    float _healPerTickBoostRank = 0.5f;
    Ref<BoxCollider> _box;
    Ref<PlayerController> _playerController;
    std::vector<Collider*> _found;
};

} // namespace roomfall

#pragma once

#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"
#include "vocabulary/PickableDrop.h"

#include <glm/vec3.hpp>
#include <vector>

namespace roomfall {

class PickableController;
class PlayerController;
class TypeBuilder;

// A chest standing in a room: when the player comes close it opens once, scatters the pickups of
// its drop list (more of them in rooms of higher rank) and swings its lid open. The opening pops:
// the lid hops up and falls back onto the chest as it swings, the chest flashes when it has a
// HitFlash, and whatever the open-state object plays on being switched on (a burst of particles)
// plays with it.
//
// `_lid` is the lid; `_openState` is the open-state object, inactive while the chest is closed,
// and the centre of the drop scatter. The open state being active is the chest's only record of
// having been opened, so a chest never opens twice.
class Chest : public Behaviour {
public:
    // The chest opens when the player is closer than this.
    static constexpr float ActivateDistance = 4.0f;
    // Drops scatter up to this far to either side of the open-state object.
    static constexpr float ScatterHalfWidth = 0.5f;
    static constexpr float LidOpenDegrees = -75.0f;
    // The share of the lid's remaining turn it makes each frame.
    static constexpr float LidSwing = 0.05f;
    // After opening, the chest stops after this long, its lid where it has got to.
    static constexpr float StillSeconds = 2.0f;
    // The lid's hop on opening: how high at its top and how long until it is back down.
    static constexpr float LidHopHeight = 0.35f;
    static constexpr float LidHopSeconds = 0.3f;

    static void Describe(TypeBuilder& type);

    // Whether a roll in [1, 100] drops an entry of this chance: only a roll below the chance
    // does, so a chance of 100 misses a roll of exactly 100 and a chance of 1 or less never
    // drops.
    static bool RollDrops(float roll, float chance);

    bool IsOpen() const;
    // How far above its place the lid is `seconds` after opening: up and back down in a
    // parabola, then 0.
    static float LidHop(float seconds);

protected:
    void OnStart() override;
    void OnTick() override;

private:
    void Open();
    void DisableBox();

    float _dropBoost = PickableDrop::DefaultBoost;
    std::vector<PickableDrop> _drop;
    // The lid that swings up, and what shows the chest open (drops leave from it).
    Ref<GameObject> _lid;
    Ref<GameObject> _openState;
    Ref<PickableController> _pickable;
    Ref<PlayerController> _playerController;
    glm::vec3 _lidPlace{0.0f};
    float _sinceOpen = 0.0f;
};

} // namespace roomfall

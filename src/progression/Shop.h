#pragma once

#include "platform/physics/BoxCollider.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

#include <vector>

namespace roomfall {

class CharacterView;
class Collider;
class GameObject;
class TypeBuilder;
class UpgradesController;

// A shop zone in a room. Standing in its box fills the HUD's interact bar; when the bar is full the
// game pauses and the game screen's shop panel opens. Stepping out for a single frame empties the
// bar again. The zone ticks whatever the time scale, but frame time stands still while paused, so
// the bar cannot fill then.
//
// The zone gives back the time scale it found (the scale set, not the 0 a held pause reads as)
// only after a pause of its own, on the first tick that finds its panel hidden again. It never
// lifts a pause it did not make: the pause button's and an upgrade offer's pauses last as long as
// they mean to, and an offer bought in the shop gives back the paused scale it found, so the game
// stays still behind the open panel. A panel closed while such an offer is still open hands its
// found scale to the offer, which gives it back when it closes.
class Shop final : public Behaviour {
public:
    // The interact bar fills at this rate per second of standing in the zone: 1/0.75 ≈ 1.33 s.
    static constexpr float FillPerSecond = 0.75f;

    static void Describe(TypeBuilder& type);

    // How far the interact bar has filled, 0 when nobody stands in the zone.
    float Progress() const { return _progressTotal; }
    // The zone has paused the game for its open panel and not yet resumed it.
    bool HasPaused() const { return _hasPaused; }
    // How often the zone has opened its panel.
    int OpenCount() const { return _openCount; }
    const BoxCollider* Box() const { return _box.Get(); }

protected:
    void OnStart() override;
    void OnTick() override;

private:
    bool PlayerInside();

    Ref<BoxCollider> _box;
    Ref<GameObject> _shopUI;
    float _progressTotal = 0.0f;
    Ref<CharacterView> _player;
    bool _hasPaused = false;
    // The time scale set when the zone paused the game, given back when its panel closes.
    float _foundTimeScale = 1.0f;
    Ref<UpgradesController> _upgrades;
    int _openCount = 0;
    std::vector<Collider*> _found;
};

} // namespace roomfall

/*
 * Each tick goes through up to three stages: wait while the panel is showing, undo the zone's own
 * pause once the panel is hidden, then fill the interact bar while the player overlaps the box. A
 * full bar stores the current time scale, stops time and shows the panel, which sends the
 * following ticks back to the first stage.
 */
#include "progression/Shop.h"

#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Scene.h"
#include "player/CharacterView.h"
#include "progression/UpgradesController.h"
#include "vocabulary/GameScreen.h"
#include "vocabulary/SceneContract.h"

namespace roomfall {

void Shop::Describe(TypeBuilder& type) {
    type.Field("_box", &Shop::_box).Required();
}

void Shop::OnStart() {
    _player = GetScene().FindObjectOfType<CharacterView>(true);
    _upgrades = GetScene().FindObjectOfType<UpgradesController>(true);
    if (const GameScreen* canvas = GetScene().FindObjectOfType<GameScreen>(true)) {
        _shopUI = canvas->Shop();
    }
}

void Shop::OnTick() {
    GameObject* panel = _shopUI.Get();
    if (panel && panel->ActiveSelf()) {
        return;
    }
    Time& time = GetScene().GetTime();
    // Getting here with the flag set means the panel has been closed since the zone paused the
    // game.
    if (_hasPaused) {
        UpgradesController* offer = _upgrades.Get();
        if (offer && offer->IsOpen()) {
            offer->ResumeAtClose(_foundTimeScale);
        } else {
            time.SetTimeScale(_foundTimeScale);
        }
        _hasPaused = false;
    }
    CharacterView* player = _player.Get();
    if (player && PlayerInside()) {
        _progressTotal += time.DeltaTime() * FillPerSecond;
        // Returning here is what keeps the progress between frames; the other ways past this block
        // reach the reset at the end.
        if (!player->IsInteractBarDone(_progressTotal)) {
            return;
        }
        // Has to be read before the scale is set to 0, or there would be nothing to give back.
        _foundTimeScale = time.UnpausedTimeScale();
        time.SetTimeScale(0.0f);
        _hasPaused = true;
        ++_openCount;
        if (panel) {
            panel->SetActive(true);
        }
    }
    _progressTotal = 0.0f;
}

bool Shop::PlayerInside() {
    const BoxCollider* box = _box.Get();
    PhysicsWorld* physics = GetScene().GetSystem<PhysicsWorld>();
    if (!box || !physics) {
        return false;
    }
    const Transform& place = box->Owner().GetTransform();
    // The query takes half extents in world units: a box of size 2 under a scale of 3 gives 0.5 *
    // 2 * 3 = 3.
    return physics->OverlapBox(place.TransformPoint(box->Center()), 0.5f * box->Size() * place.LossyScale(),
                               place.Rotation(), Layers::PlayerMask, _found) > 0;
}

} // namespace roomfall

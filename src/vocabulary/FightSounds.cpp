/*
 * Passes a fight's sound to the scene's implementation, looked up anew on each call.
 */
#include "vocabulary/FightSounds.h"

#include "platform/scene/Scene.h"

namespace roomfall {

void FightSounds::Play(Scene& scene, GameSound sound) {
    if (FightSounds* sounds = scene.FindObjectOfType<FightSounds>()) {
        sounds->PlayFight(sound);
    }
}

} // namespace roomfall

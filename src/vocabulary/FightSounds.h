#pragma once

#include "platform/scene/Behaviour.h"
#include "vocabulary/GameSound.h"

namespace roomfall {

class Scene;

// Where the code of a fight tells the moments that have a sound: a hit, a blow, a hurt. The
// game's sounds implement it; the folders below them play through it.
class FightSounds : public Behaviour {
public:
    // Plays the sound on the scene's fight sounds; nothing in a scene without them.
    static void Play(Scene& scene, GameSound sound);

protected:
    virtual void PlayFight(GameSound sound) = 0;
};

} // namespace roomfall

#pragma once

#include "platform/scene/Ref.h"
#include "platform/time/Routine.h"
#include "player/FootType.h"
#include "player/WalkCycle.h"

namespace roomfall {

class Behaviour;
class CharacterView;
class GameObject;
class MovementSystem;

// The player's footstep sounds. The walk cycle goes on by the ground walked each frame; a landing
// foot sounds the ground under it (concrete, nature or road) once the pending delay has run out,
// one footstep per delay at most. The routines run on the player's behaviour.
class PlayerFootsteps {
public:
    PlayerFootsteps(Behaviour& owner, CharacterView& view, MovementSystem& movement, Ref<GameObject> leftFoot,
                    Ref<GameObject> rightFoot, float delay);

    // One frame of the walk: on the ground and walking, the cycle advances by the distance walked
    // in the frame; otherwise the step under way is given up.
    void Walk(bool grounded);
    // A foot landed: one footstep sound per pending delay at most.
    void Footstep(FootType foot);

private:
    // Sounds the ground under the foot once the pending delay has run out. A routine's frame
    // belongs to a behaviour, so the routine takes the player's behaviour first.
    static Routine FootstepRoutine(Behaviour& owner, PlayerFootsteps& steps, Ref<GameObject> foot);
    void Sound(const GameObject& foot);

    Behaviour& _owner;
    CharacterView& _view;
    MovementSystem& _movement;
    Ref<GameObject> _leftFoot;
    Ref<GameObject> _rightFoot;
    float _delayDefault;
    float _delayLeft;
    WalkCycle _walkCycle;
};

} // namespace roomfall

#pragma once

#include "platform/scene/Behaviour.h"

namespace roomfall {

class GameObject;

// What the game's folders need of the game screen: its canvas, on which rooms and enemies place
// the bars and labels they make, and the in-level shop panel. The game canvas implements it; the
// folders below it find it through the scene.
class GameScreen : public Behaviour {
public:
    virtual GameObject* Shop() const = 0;
};

} // namespace roomfall

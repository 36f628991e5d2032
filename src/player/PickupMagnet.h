#pragma once

#include "platform/scene/Behaviour.h"

namespace roomfall {

class GameObject;

// What flies a pickup the player's sweep reached to the player: the scene's pickup spawner
// implements it, so that the player's sweep hands pickups over without knowing the spawner.
class PickupMagnet : public Behaviour {
public:
    // Starts the flight toward `to` of the pickup whose scene object is `pickable`; an object
    // that is no pickup starts nothing.
    virtual void GetPickable(GameObject& to, GameObject& pickable) = 0;
};

} // namespace roomfall

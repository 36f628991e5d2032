#pragma once

#include "platform/scene/Behaviour.h"

namespace roomfall {

class GameObject;

// What the enemies need of the room they stand in, on the room's root: the rank that scales
// their health and drops, and word that the room's last enemy has fallen. The rooms implement
// it; the enemies know a room only through it.
class EnemyRoom : public Behaviour {
public:
    // The room on this object, else on the nearest of its parents; nullptr when the object
    // stands in no room.
    static EnemyRoom* Nearest(const GameObject& object);

    // The rank the room was built with.
    virtual int Rank() const = 0;
    // The room's task is over.
    virtual void RoomDone() = 0;
};

} // namespace roomfall

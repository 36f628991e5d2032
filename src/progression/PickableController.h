#pragma once

#include "platform/scene/Behaviour.h"
#include "progression/PickableDrop.h"

#include <glm/vec3.hpp>
#include <span>
#include <vector>

namespace roomfall {

class GameObject;

// The pickup spawner: creates the level's pickups and flies them to the player. The player's
// sweep already hands it every pickup within reach; the flights, and the pickups themselves, come
// with the pickups' own work, so for now a swept pickup stays where it lies.
class PickableController : public Behaviour {
public:
    // Starts the flight of the pickup whose scene object is `pickup` toward `player`.
    void GetPickable(GameObject& player, GameObject& pickup);

    // One pickup asked for by a dead enemy, a dead boss or an opened chest.
    struct Request {
        PIckableType Type = PIckableType::Cash;
        glm::vec3 Position{0.0f};
        float Value = 0.0f;
        bool IsRngPos = false;
    };
    // Creates one pickup of `value` at `position` (scattered around it with `isRngPos`). The
    // pickups and their flights come with the pickups' own work; until then each request is only
    // recorded.
    void AddResource(PIckableType type, glm::vec3 position, float value, bool isRngPos);
    std::span<const Request> Requests() const { return _requests; }

private:
    std::vector<Request> _requests;
};

} // namespace roomfall

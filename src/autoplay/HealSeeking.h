#pragma once

#include "autoplay/LevelGoals.h"

#include <glm/vec3.hpp>
#include <optional>

namespace roomfall {

class PlayerController;
class RoomController;
class Scene;

// Sends a hurt character to a heal area of the room it stands in, once the room has nothing left
// to fight (its exit door is open to it), and keeps it standing there until its health is
// nearly full again.
class HealSeeking {
public:
    // Below this share of its health the character goes to heal, and it stays until this one.
    static constexpr float HurtShare = 0.7f;
    static constexpr float HealedShare = 0.97f;

    // The heal goal that replaces `goal`, or none: only a Walk goal on the way out of a room
    // gives way to healing.
    std::optional<AutopilotGoal> Goal(const Scene& scene, const PlayerController& player,
                                      const AutopilotGoal& goal);
    // The same for a character standing in `room` (none in a fork).
    std::optional<AutopilotGoal> GoalIn(const Scene& scene, const PlayerController& player,
                                        const RoomController* room, const AutopilotGoal& goal);

private:
    bool _healing = false;
};

} // namespace roomfall

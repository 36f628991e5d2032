/*
 * Swaps a walking goal for standing in a heal area while the player is hurt. Goal finds the room
 * the player is in and GoalIn decides, remembering between calls whether healing is under way.
 */
#include "autoplay/HealSeeking.h"

#include "level/HealArea.h"
#include "level/LevelController.h"
#include "level/RoomController.h"
#include "platform/physics/BoxCollider.h"
#include "platform/scene/Scene.h"
#include "player/PlayerController.h"
#include "presentation/HealthBar.h"

namespace roomfall {

std::optional<AutopilotGoal> HealSeeking::Goal(const Scene& scene, const PlayerController& player,
                                               const AutopilotGoal& goal) {
    const LevelController* level = scene.FindObjectOfType<LevelController>();
    const bool inRoom = level && level->RoomCurrent() % 2 == 0;
    return GoalIn(scene, player, inRoom ? level->ActiveRoom() : nullptr, goal);
}

std::optional<AutopilotGoal> HealSeeking::GoalIn(const Scene& scene, const PlayerController& player,
                                                 const RoomController* room, const AutopilotGoal& goal) {
    const HealthBar* bar = scene.FindObjectOfType<HealthBar>();
    if (!room || !bar || bar->MaxHP() <= 0.0f || goal.Type != AutopilotGoal::Kind::Walk) {
        // Losing the room or getting another kind of goal ends the healing, so it must start
        // afresh below HurtShare.
        _healing = false;
        return std::nullopt;
    }
    const float share = player.Health() / bar->MaxHP();
    // Two thresholds stop flickering at one value: with a maximum of 100, healing starts below 70
    // and goes on until 97.
    _healing = _healing ? share < HealedShare : share < HurtShare;
    if (!_healing) {
        return std::nullopt;
    }
    std::optional<AutopilotGoal> heal;
    scene.ForEachObjectOfType<HealArea>([&](const HealArea& area) {
        const BoxCollider* box = area.Owner().GetComponent<BoxCollider>();
        // The first area belonging to this room is taken; without one, the original goal stands.
        if (!heal && box && RoomController::Nearest(area.Owner()) == room) {
            heal = AutopilotGoal{AutopilotGoal::Kind::Stand, area.Owner().GetTransform().Position(), box};
        }
    });
    return heal;
}

} // namespace roomfall

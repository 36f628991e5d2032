/*
 * Measures a run by taking readings of the clock and the saved bio in Begin and subtracting them
 * from later ones. Begin comes first, since it also clears the kills that CountKill then adds to;
 * End fixes the finishing time. Finish changes nothing here, so it can be called again, and the
 * second call sees what the scene and the store hold by then.
 */
#include "flow/LevelTally.h"

#include "level/LevelBar.h"
#include "level/LevelController.h"
#include "platform/scene/Scene.h"
#include "platform/store/SettingsStore.h"
#include "player/PlayerController.h"
#include "progression/PickableController.h"
#include "progression/UpgradesController.h"
#include "vocabulary/SavedProgress.h"

namespace roomfall {

void LevelTally::Begin(const Scene& scene) {
    _startSeconds = scene.GetTime().Now();
    // Equal times make a Finish without an End report 0 seconds, not a span left from an earlier
    // run.
    _endSeconds = _startSeconds;
    _startBio = scene.Services().Store.GetFloat(PlayerBioKey);
    _kills = 0;
}

void LevelTally::End(const Scene& scene) {
    _endSeconds = scene.GetTime().Now();
}

LevelResults LevelTally::Finish(const Scene& scene, bool lost) const {
    LevelResults results;
    results.EnemiesKilled = _kills;
    results.Seconds = _endSeconds - _startSeconds;
    results.BioEarned = scene.Services().Store.GetFloat(PlayerBioKey) - _startBio;
    results.Lost = lost;
    if (const auto* chain = scene.FindObjectOfType<LevelController>(true)) {
        // The row holds forks at the even places and rooms at the odd ones.
        const std::vector<LevelBar::BlockState>& blocks = chain->Bar().BlockStates();
        // A row of 5 blocks has rooms at places 1 and 3, so Rooms becomes 2; an empty row or a
        // single block adds none.
        for (std::size_t place = 1; place < blocks.size(); place += 2) {
            ++results.Rooms;
            if (blocks[place] == LevelBar::BlockState::Complete) {
                ++results.RoomsCleared;
            }
        }
    }
    if (const auto* pickups = scene.FindObjectOfType<PickableController>(true)) {
        const auto& tallies = pickups->Tallies();
        if (const auto cash = tallies.find(PIckableType::Cash); cash != tallies.end()) {
            results.CashEarned = cash->second.CollectedValue;
        }
    }
    if (const auto* upgrades = scene.FindObjectOfType<UpgradesController>(true)) {
        results.UpgradesTaken = static_cast<int>(upgrades->TakenNames().size());
    }
    if (const auto* player = scene.FindObjectOfType<PlayerController>(true); player && lost) {
        results.KilledBy = player->KilledBy();
    }
    return results;
}

} // namespace roomfall

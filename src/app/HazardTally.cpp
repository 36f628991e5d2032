/*
 * Keeps a snapshot of the totals last counted for each hazard and adds only the growth since then
 * to the caller's map. Snapshots belong to single hazards, while the map groups them by owner
 * name, so several hazards can feed one entry.
 */
#include "app/HazardTally.h"

#include "level/DangerController.h"
#include "level/LevelController.h"
#include "level/RoomDanger.h"
#include "platform/scene/GameObject.h"

#include <algorithm>

namespace roomfall {

void HazardTally::Observe(const LevelController& level, std::map<std::string, Hits>& kinds) {
    std::erase_if(_seen, [](const Seen& seen) { return !seen.Hazard; });
    const auto* room = dynamic_cast<const RoomDanger*>(level.ActiveRoom());
    if (!room) {
        return;
    }
    for (const Ref<DangerController>& placed : room->Dangers()) {
        const DangerController* hazard = placed.Get();
        if (!hazard) {
            continue;
        }
        auto seen = std::find_if(_seen.begin(), _seen.end(),
                                 [&](const Seen& entry) { return entry.Hazard.Get() == hazard; });
        if (seen == _seen.end()) {
            seen = _seen.insert(_seen.end(), Seen{placed, {}});
        }
        // Leaving here keeps a hazard with no new hits out of the map, because the lookup below
        // would create an entry. At 5 hits with 3 already counted, the kind gains 2.
        if (hazard->Hits() == seen->Counted.Count) {
            continue;
        }
        Hits& kind = kinds[hazard->Owner().Name()];
        kind.Count += hazard->Hits() - seen->Counted.Count;
        kind.Damage += hazard->DamageDealt() - seen->Counted.Damage;
        seen->Counted = {hazard->Hits(), hazard->DamageDealt()};
    }
}

} // namespace roomfall

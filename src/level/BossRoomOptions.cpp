/*
 * Edits the content in place so that boss rooms wake a chosen boss or take a chosen rank. The two
 * options are independent, and an empty Boss or an unset Rank leaves its part alone. The name is
 * handled first, so an unknown one throws before a rank has changed.
 */
#include "level/BossRoomOptions.h"

#include "level/RoomBoss.h"
#include "platform/content/ContentLibrary.h"
#include "vocabulary/RoomData.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace roomfall {

void ApplyBossRoomOptions(ContentLibrary& content, const BossRoomOptions& options) {
    if (!options.Boss.empty()) {
        std::vector<std::string> known;
        bool found = false;
        for (GameObject* room : content.EditTemplates()) {
            auto* boss = room->GetComponent<RoomBoss>();
            if (!boss) {
                continue;
            }
            for (const std::string& name : RoomBoss::VariantNames(*room)) {
                found = found || name == options.Boss;
                // Rooms may share names, and each is listed once in the order met: rooms holding
                // A, B and then B, C give "A, B, C" in the message.
                if (std::find(known.begin(), known.end(), name) == known.end()) {
                    known.push_back(name);
                }
            }
            boss->SetBossChoice(options.Boss);
        }
        if (!found) {
            std::string names;
            for (const std::string& name : known) {
                names += (names.empty() ? "" : ", ") + name;
            }
            throw std::invalid_argument("--boss: no boss room holds a boss named '" + options.Boss + "'" +
                                        (names.empty() ? std::string("; the content has no boss rooms")
                                                       : "; the boss rooms hold " + names));
        }
    }
    if (options.Rank) {
        for (RoomData* kind : content.EditRecords<RoomData>()) {
            const GameObject* room = kind->RoomPrefab.Get();
            // A kind without a prefab, or whose prefab has no RoomBoss, keeps its own rank.
            if (room && room->GetComponent<RoomBoss>()) {
                kind->Rank = *options.Rank;
            }
        }
    }
}

} // namespace roomfall

/*
 * Checks room records against the rules their rooms depend on at run time, so that a setup whose
 * random draw could not end is reported as content. Each check walks the library's RoomData
 * records, reads the prefab as an unbuilt template and appends a ContentIssue for each breach;
 * nothing is changed or thrown here, and issues already in the list stay. The survival and
 * summoner checks share one notion of rank, the number of ranks above rank 1, taken from
 * LowestRankAboveFirst.
 */
#include "level/RoomContentRules.h"

#include "enemies/BossSummoner.h"
#include "enemies/EnemyData.h"
#include "level/RoomData.h"
#include "level/RoomSurvive.h"
#include "platform/content/ContentLibrary.h"
#include "platform/content/TemplateInstance.h"
#include "platform/math/NumberText.h"

#include <algorithm>
#include <string>

namespace roomfall {

namespace {

// A kind's rank on the first level is its record's, with 0 counting as 1, and choosing its door
// raises it by 1 before the room is built; ranks only grow from there, and so does the choice of
// enemy kinds. The room's lowest rank above rank 1 is therefore the record's rank, at least 1.
int LowestRankAboveFirst(const RoomData& room) {
    // A record of rank 3 gives 3: its door raises the room to rank 4, three above rank 1. Records
    // of rank 1, 0 or below give 1, a room of rank 2.
    return std::max(room.Rank, 1);
}

std::string RecordFile(const ContentLibrary& library, const RoomData& room) {
    return (library.Folder() / "RoomData" / (room.RecordName() + ".json")).string();
}

// The summoners a room template holds: placed by hand anywhere in it, or as the template of a
// TemplateInstance.
void FindSummoners(const GameObject& object, std::vector<const BossSummoner*>& found) {
    if (const auto* summoner = object.GetComponent<BossSummoner>()) {
        found.push_back(summoner);
    }
    // A nested template is searched through its own tree, since its objects are not children of
    // the instance. A template used twice yields the same summoner twice, and so two issues if it
    // fails.
    if (const auto* instance = object.GetComponent<TemplateInstance>(); instance && instance->Template()) {
        FindSummoners(*instance->Template(), found);
    }
    for (std::size_t index = 0; index < object.ChildCount(); ++index) {
        FindSummoners(object.Child(index), found);
    }
}

} // namespace

void CheckInvasionRoomExists(const ContentLibrary& library, std::vector<ContentIssue>& issues) {
    for (const RoomData* room : library.Records<RoomData>()) {
        // The match is exact, case included, and repeats the literal in RoomFork::FirstRoomTitle,
        // so the two must change together.
        if (room->Title == "invasion") {
            return;
        }
    }
    issues.push_back({(library.Folder() / "RoomData").string(), "",
                      "no RoomData record is titled \"invasion\"; the first level's first fork offers it"});
}

void CheckSurvivalRoomsCanFill(const ContentLibrary& library, std::vector<ContentIssue>& issues) {
    for (const RoomData* room : library.Records<RoomData>()) {
        const GameObject* prefab = room->RoomPrefab.Get();
        // Only the template's root is asked for the behaviour; other room kinds, and records
        // without a template, are passed over.
        const RoomSurvive* survive = prefab ? prefab->GetComponent<RoomSurvive>() : nullptr;
        if (!survive) {
            continue;
        }
        const std::string where = "the survival room '" + prefab->Name() + "' of \"" + room->Title + "\"";
        // Kinds are tested for health whatever their rank, since a later rank may make them
        // available. Empty entries are skipped.
        for (const EnemyData* kind : survive->EnemyDatas()) {
            if (kind && kind->HP <= 0.0f) {
                issues.push_back({RecordFile(library, *room), "/RoomPrefab",
                                  where + " uses the enemy kind '" + kind->RecordName() + "' with HP " +
                                      ShortestText(kind->HP) + "; a queued enemy must have health above 0"});
            }
        }
        // AvailableAfterRank compares with ranks above the first, so the messages add 1 to print
        // the rank itself. For a record of rank 0 this is 1: a kind with AvailableAfterRank 1
        // passes, and a list starting at 2 is reported for rank 2.
        const int rankAboveFirst = LowestRankAboveFirst(*room);
        const bool anyAvailable = std::any_of(
            survive->EnemyDatas().begin(), survive->EnemyDatas().end(),
            [&](const EnemyData* kind) { return kind && kind->AvailableAfterRank <= rankAboveFirst; });
        // An empty list also lands here. Health plays no part in this test, so a kind with no
        // health can satisfy it and still have its own issue above.
        if (!anyAvailable) {
            issues.push_back({RecordFile(library, *room), "/RoomPrefab",
                              where + " has no enemy kind available at its lowest rank, " +
                                  std::to_string(rankAboveFirst + 1) + " (AvailableAfterRank at most " +
                                  std::to_string(rankAboveFirst) +
                                  "); its queue could never fill its health budget"});
        }
    }
}

void CheckSummonersCanSummon(const ContentLibrary& library, std::vector<ContentIssue>& issues) {
    for (const RoomData* room : library.Records<RoomData>()) {
        const GameObject* prefab = room->RoomPrefab.Get();
        std::vector<const BossSummoner*> summoners;
        // Without a template the list stays empty and the loop below does not run, which is why
        // prefab can be dereferenced in the message.
        if (prefab) {
            FindSummoners(*prefab, summoners);
        }
        const int rankAboveFirst = LowestRankAboveFirst(*room);
        for (const BossSummoner* summoner : summoners) {
            const auto& kinds = summoner->EnemyList();
            // Each summoner must pass on its own; another one in the same room with a usable list
            // does not make up for it.
            const bool anyAvailable = std::any_of(kinds.begin(), kinds.end(), [&](const EnemyData* kind) {
                return kind && BossSummoner::CanSummon(*kind, rankAboveFirst);
            });
            if (!anyAvailable) {
                issues.push_back({RecordFile(library, *room), "/RoomPrefab",
                                  "the summoner boss '" + summoner->Owner().Name() + "' in the room '" +
                                      prefab->Name() + "' of \"" + room->Title +
                                      "\" has no enemy kind available at the room's lowest rank, " +
                                      std::to_string(rankAboveFirst + 1) + " (AvailableAfterRank at most " +
                                      std::to_string(rankAboveFirst) + "); it could never summon"});
            }
        }
    }
}

} // namespace roomfall

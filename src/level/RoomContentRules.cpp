/*
 * Walks the library's room records and reports the ones a level could not build, enter or finish,
 * appending to the caller's list an issue with a file, a field path and a message. The checks
 * share no state and only read the library, so their order affects nothing but the order of the
 * issues. Survival and danger rooms are recognised by a component on the template's top object,
 * while bosses are searched for through the whole tree and into nested templates. Rank-dependent
 * checks start from the lowest rank a room can be built with, and values that scale are tested at
 * the highest rank too. Checks that look into a template pass over a record that has none.
 */
#include "level/RoomContentRules.h"

#include "enemies/BossRocket.h"
#include "enemies/BossSummoner.h"
#include "enemies/PartNames.h"
#include "level/DangerController.h"
#include "level/LevelContentRules.h"
#include "level/LevelController.h"
#include "level/RoomController.h"
#include "level/RoomDanger.h"
#include "level/RoomSurvive.h"
#include "platform/content/ContentLibrary.h"
#include "platform/content/TemplateInstance.h"
#include "platform/math/NumberText.h"
#include "vocabulary/EnemyData.h"
#include "vocabulary/RoomData.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>

namespace roomfall {

namespace {

// A kind's rank on the first level is its record's, with 0 counting as 1, and choosing its door
// raises it by 1 before the room is built; ranks only grow from there, and so does the choice of
// enemy kinds. The room's lowest rank above rank 1 is therefore the record's rank, at least 1.
int LowestRankAboveFirst(const RoomData& room) {
    // Record ranks 0 and 1 both give 1, and 3 gives 3: for ranks from 0 up, one less than
    // LowestBuiltRank. The availability of enemy kinds is compared with this value, while
    // intervals, budgets and hazards take the built rank, so the two must not be swapped.
    return std::max(room.Rank, 1);
}

// A kind's record rank on the first level, with 0 counting as 1, plus the rise of its first
// choice: the lowest rank a room of the kind is built with, since ranks only grow from there.
int LowestBuiltRank(const RoomData& room) {
    // The 0 is replaced before the rise is added, so record ranks 0 and 1 both give 2, and 3 gives
    // 4.
    return (room.Rank == 0 ? 1 : room.Rank) + 1;
}

// The file name comes from the record's name, not its Title, so two records that share a title
// still lead to different files.
std::string RecordFile(const ContentLibrary& library, const RoomData& room) {
    return (library.Folder() / "RoomData" / (room.RecordName() + ".json")).string();
}

// Visits every room kind whose template is a survival room, with the words that name it in an
// issue.
template <class Visit> void ForEachSurvivalRoom(const ContentLibrary& library, Visit visit) {
    // The callback runs once for each matching record, so a return inside it ends the work on that
    // room only and the walk goes on.
    for (const RoomData* room : library.Records<RoomData>()) {
        const GameObject* prefab = room->RoomPrefab.Get();
        const RoomSurvive* survive = prefab ? prefab->GetComponent<RoomSurvive>() : nullptr;
        if (survive) {
            visit(*room, *survive, "the survival room '" + prefab->Name() + "' of \"" + room->Title + "\"");
        }
    }
}

// The bosses of a kind a room template holds: placed by hand anywhere in it, or as the template
// of a TemplateInstance.
template <class Boss> void FindBosses(const GameObject& object, std::vector<const Boss*>& found) {
    // Finding a boss does not end the search: the same object's template and children are still
    // visited. The list receives pointers into the templates, not copies.
    if (const auto* boss = object.GetComponent<Boss>()) {
        found.push_back(boss);
    }
    // The template's contents are searched as if they stood here. A template placed twice yields
    // its bosses twice, and an issue about them is then reported twice.
    if (const auto* instance = object.GetComponent<TemplateInstance>(); instance && instance->Template()) {
        FindBosses(*instance->Template(), found);
    }
    // Whether a child is active is not asked, which matters because a boss room holds its variants
    // as inactive children.
    for (std::size_t index = 0; index < object.ChildCount(); ++index) {
        FindBosses(object.Child(index), found);
    }
}

} // namespace

// The title must match exactly, capitals included. With no record to blame, the issue names the
// RoomData folder and leaves the field path empty.
void CheckInvasionRoomExists(const ContentLibrary& library, std::vector<ContentIssue>& issues) {
    for (const RoomData* room : library.Records<RoomData>()) {
        if (room->Title == "invasion") {
            return;
        }
    }
    issues.push_back({(library.Folder() / "RoomData").string(), "",
                      "no RoomData record is titled \"invasion\"; the first level's first fork offers it"});
}

void CheckRoomTitlesDiffer(const ContentLibrary& library, std::vector<ContentIssue>& issues) {
    std::map<std::string, const RoomData*> titled;
    for (const RoomData* room : library.Records<RoomData>()) {
        // emplace leaves an existing entry alone, so the first record with a title stays in the
        // map. If three records share one title, the second and the third are each reported
        // against the first.
        if (auto [other, added] = titled.emplace(room->Title, room); !added) {
            issues.push_back({RecordFile(library, *room), "/Title",
                              "the RoomData record '" + other->second->RecordName() +
                                  "' is already titled \"" + room->Title +
                                  "\"; a level finds a room kind by its title"});
        }
    }
}

void CheckRoomPrefabsAreRooms(const ContentLibrary& library, std::vector<ContentIssue>& issues) {
    for (const RoomData* room : library.Records<RoomData>()) {
        const GameObject* prefab = room->RoomPrefab.Get();
        // The two tests are chained, so a template lacking both the behaviour and the anchor gets
        // only the first issue; the anchor is reported once the behaviour is there.
        if (prefab && !prefab->GetComponent<RoomController>()) {
            issues.push_back({RecordFile(library, *room), "/RoomPrefab",
                              "the template '" + prefab->Name() + "' of \"" + room->Title +
                                  "\" has no room behaviour on its top object; a level could not enter it"});
        } else if (prefab && !prefab->FindChild(LevelController::ForkAnchorName)) {
            issues.push_back({RecordFile(library, *room), "/RoomPrefab",
                              "the template '" + prefab->Name() + "' of \"" + room->Title +
                                  "\" has no child named '" + LevelController::ForkAnchorName +
                                  "', where the level docks the next fork"});
        }
    }
}

void CheckSurvivalRoomsCanFill(const ContentLibrary& library, std::vector<ContentIssue>& issues) {
    ForEachSurvivalRoom(library, [&](const RoomData& room, const RoomSurvive& survive,
                                     const std::string& where) {
        // Health is tested for each listed kind, even one that no room could use yet at its lowest
        // rank. Empty slots in the list are skipped.
        for (const EnemyData* kind : survive.EnemyDatas()) {
            if (kind && kind->HP <= 0.0f) {
                issues.push_back({RecordFile(library, room), "/RoomPrefab",
                                  where + " uses the enemy kind '" + kind->RecordName() + "' with HP " +
                                      ShortestText(kind->HP) + "; a queued enemy must have health above 0"});
            }
        }
        const int rankAboveFirst = LowestRankAboveFirst(room);
        // With a record rank of 0 the limit is 1 and the room is built at rank 2: a kind with
        // AvailableAfterRank 1 counts, one with 2 does not. An empty list, or one of empty slots,
        // has no match and is reported as well.
        const bool anyAvailable =
            std::any_of(survive.EnemyDatas().begin(), survive.EnemyDatas().end(), [&](const EnemyData* kind) {
                return kind && kind->AvailableAfterRank <= rankAboveFirst;
            });
        if (!anyAvailable) {
            issues.push_back({RecordFile(library, room), "/RoomPrefab",
                              where + " has no enemy kind available at its lowest rank, " +
                                  std::to_string(rankAboveFirst + 1) + " (AvailableAfterRank at most " +
                                  std::to_string(rankAboveFirst) +
                                  "); its queue could never fill its health budget"});
        }
    });
}

void CheckSurvivalRoomsAtEveryRank(const ContentLibrary& library, std::vector<ContentIssue>& issues) {
    ForEachSurvivalRoom(library, [&](const RoomData& room, const RoomSurvive& survive,
                                     const std::string& where) {
        const int lowest = LowestBuiltRank(room);
        // Both values change linearly with the rank, so the two ends of the ranks bound them.
        for (const int rank : {lowest, HighestRoomRank}) {
            // Written as a negated comparison so that a NaN interval fails too. The break below
            // keeps it to one issue per room, for the lower of the two ranks that fails.
            if (!(survive.SpawnIntervalAtRank(rank) > 0.0f)) {
                issues.push_back({RecordFile(library, room), "/RoomPrefab",
                                  where + " releases its enemies every " +
                                      ShortestText(survive.SpawnIntervalAtRank(rank)) + " s at rank " +
                                      std::to_string(rank) +
                                      "; the interval (with its floor _spawnIntervalMin) "
                                      "must stay above 0 up to rank " +
                                      std::to_string(HighestRoomRank)});
                break;
            }
        }
        // The highest rank offers the widest choice of kinds, so the lowest health found there is
        // the lowest a queue can meet. The rank passed is one less than the built rank, because
        // availability counts ranks above the first. Among kinds of equal health the first listed
        // is kept.
        const EnemyData* weakest = nullptr;
        for (const EnemyData* kind : survive.EnemyDatas()) {
            if (kind && kind->Prefab && RoomSurvive::CanQueue(*kind, HighestRoomRank - 1) &&
                (!weakest || kind->HP < weakest->HP)) {
                weakest = kind;
            }
        }
        // With no kind to queue there is no count to work out; this leaves the callback for this
        // room only.
        if (!weakest) {
            return;
        }
        // The budget may rise or fall with the rank, so the larger end is taken. Paired with the
        // weakest kind it gives an upper bound, even if that kind only becomes available at a
        // later rank.
        const double budget = std::max(static_cast<double>(survive.HealthBudgetAtRank(lowest)),
                                       static_cast<double>(survive.HealthBudgetAtRank(HighestRoomRank)));
        // Rounded up because the queue grows until its health reaches the budget: a budget of 100
        // with a kind of 30 HP gives 3.33, so 4 enemies.
        const double queued = std::ceil(budget / static_cast<double>(weakest->HP));
        // The negated comparison also reports a count that is no ordinary number: a positive
        // budget over 0 HP divides to infinity.
        if (!(queued <= RoomSurvive::MaxQueuedEnemies)) {
            issues.push_back({RecordFile(library, room), "/RoomPrefab",
                              where + " has a health budget of " + ShortestText(static_cast<float>(budget)) +
                                  " at rank " + std::to_string(HighestRoomRank) +
                                  " (_totalHealth, _scalePerRankHealth)"
                                  ", which would queue up to " +
                                  ShortestText(static_cast<float>(queued)) + " enemies of the kind '" +
                                  weakest->RecordName() + "' (HP " + ShortestText(weakest->HP) +
                                  "); a room queues at most " +
                                  std::to_string(static_cast<int>(RoomSurvive::MaxQueuedEnemies))});
        }
    });
}

void CheckSummonersCanSummon(const ContentLibrary& library, std::vector<ContentIssue>& issues) {
    for (const RoomData* room : library.Records<RoomData>()) {
        const GameObject* prefab = room->RoomPrefab.Get();
        std::vector<const BossSummoner*> summoners;
        if (prefab) {
            FindBosses(*prefab, summoners);
        }
        const int rankAboveFirst = LowestRankAboveFirst(*room);
        // The list stays empty when the record has no template, so prefab can be used in this loop
        // without another test.
        for (const BossSummoner* summoner : summoners) {
            // The interval is asked for at built ranks, unlike the availability test further down,
            // which takes the rank above the first. For a record rank of 3 that means 4 here and 3
            // there. The break gives each summoner at most one interval issue.
            for (const int rank : {LowestBuiltRank(*room), HighestRoomRank}) {
                if (!(summoner->SpawnIntervalAtRank(rank) > 0.0f)) {
                    issues.push_back(
                        {RecordFile(library, *room), "/RoomPrefab",
                         "the summoner boss '" + summoner->Owner().Name() + "' in the room '" +
                             prefab->Name() + "' of \"" + room->Title + "\" calls every " +
                             ShortestText(summoner->SpawnIntervalAtRank(rank)) + " s at rank " +
                             std::to_string(rank) +
                             "; the interval (with its floor _spawnIntervalMin) must stay above 0 "
                             "up to rank " +
                             std::to_string(HighestRoomRank)});
                    break;
                }
            }
            const auto& kinds = summoner->EnemyList();
            // One usable kind is enough, since the boss draws until it finds one. Empty slots do
            // not count, and an empty list is reported.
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

void CheckDangerRoomsCanPlace(const ContentLibrary& library, std::vector<ContentIssue>& issues) {
    for (const RoomData* room : library.Records<RoomData>()) {
        const GameObject* prefab = room->RoomPrefab.Get();
        const RoomDanger* danger = prefab ? prefab->GetComponent<RoomDanger>() : nullptr;
        if (!danger) {
            continue;
        }
        const std::string where = "the danger room '" + prefab->Name() + "' of \"" + room->Title + "\"";
        const std::vector<RoomDanger::DangerVariant>& variants = danger->DangerVariants();
        // Variants are reported by their position, counted from 0, and each faulty one gets its
        // own issue.
        for (std::size_t index = 0; index < variants.size(); ++index) {
            if (!RoomDanger::HazardOf(variants[index])) {
                issues.push_back({RecordFile(library, *room), "/RoomPrefab",
                                  where + " has a hazard variant (" + std::to_string(index) +
                                      ") whose template carries no DangerController"});
            }
        }
        // The lowest rank is enough here: a variant is held back by a minimum rank, so one allowed
        // now stays allowed as the rank grows. A room without variants fails this test too.
        const int rank = LowestBuiltRank(*room);
        const bool anyAllowed =
            std::any_of(variants.begin(), variants.end(), [&](const RoomDanger::DangerVariant& variant) {
                return RoomDanger::IsAllowed(variant, rank);
            });
        if (!anyAllowed) {
            issues.push_back({RecordFile(library, *room), "/RoomPrefab",
                              where + " has no hazard variant allowed at its lowest rank, " +
                                  std::to_string(rank) + " (_minRank at most " + std::to_string(rank) +
                                  "); its hazard spots would stay empty"});
        }
    }
}

void CheckBossParts(const ContentLibrary& library, std::vector<ContentIssue>& issues) {
    for (const RoomData* room : library.Records<RoomData>()) {
        std::vector<const BossController*> bosses;
        std::vector<const BossRocket*> rocketBosses;
        if (const GameObject* prefab = room->RoomPrefab.Get()) {
            FindBosses(*prefab, bosses);
            FindBosses(*prefab, rocketBosses);
        }
        for (const BossController* boss : bosses) {
            // A boss without a health bar template is passed over; only a bar that exists must
            // have its progress bar.
            const GameObject* bar = boss->HPBarTemplate().Get();
            if (bar && !bar->FindChild(BossController::ProgressBarName)) {
                issues.push_back({RecordFile(library, *room), "/RoomPrefab",
                                  "the health bar '" + bar->Name() + "' of the boss '" +
                                      boss->Owner().Name() + "' has no child named '" +
                                      BossController::ProgressBarName + "'"});
            }
        }
        for (const BossRocket* boss : rocketBosses) {
            const GameObject* missile = boss->MissilePrefab().Get();
            if (!missile) {
                continue;
            }
            // The marker is kept because the outline is looked for beneath it, not beneath the
            // missile. Without a marker the loop reports that one part, and the outline test is
            // skipped rather than adding a second issue for the same cause.
            const GameObject* marker = missile->FindChild(PartNames::Marker);
            for (const char* part : {PartNames::Exhaust, PartNames::Marker}) {
                if (!missile->FindChild(part)) {
                    issues.push_back({RecordFile(library, *room), "/RoomPrefab",
                                      "the missile '" + missile->Name() + "' of the rocket boss '" +
                                          boss->Owner().Name() + "' has no child named '" + part + "'"});
                }
            }
            if (marker && !marker->FindChild(PartNames::Outline)) {
                issues.push_back({RecordFile(library, *room), "/RoomPrefab",
                                  "the marker of the missile '" + missile->Name() + "' has no child named '" +
                                      std::string(PartNames::Outline) + "'"});
            }
        }
    }
}

} // namespace roomfall

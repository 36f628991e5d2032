/*
 * Checks level content and appends an issue for each breach instead of stopping, so one run
 * reports them together. CheckRoomWeights goes through the room records. CheckForkOffers goes
 * through the scenes and walks each object tree down to its level controllers, whose room list and
 * tunnel are then checked.
 */
#include "level/LevelContentRules.h"

#include "level/LevelController.h"
#include "platform/content/ContentLibrary.h"
#include "vocabulary/RoomData.h"

#include <set>
#include <string>

namespace roomfall {

namespace {

constexpr std::size_t KindsPerFork = 3;

void CheckLevelList(const LevelController& level, const std::string& file,
                    std::vector<ContentIssue>& issues) {
    // A set, so kinds that share a title count once: titles A, A and B give 2, which is too few
    // for a fork.
    std::set<std::string> titles;
    for (const RoomData* room : level.AuthoredRooms()) {
        // At place 0 a kind may come if its RoomCountMin is no greater than 0, the same comparison
        // the level makes in its draw.
        if (room && room->RoomCountMin <= 0) {
            titles.insert(room->Title);
        }
    }
    if (titles.size() < KindsPerFork) {
        issues.push_back({file, "",
                          "the level list of '" + level.Owner().Name() + "' offers " +
                              std::to_string(titles.size()) +
                              " room kinds of different titles at the first fork (RoomCountMin 0 or less); "
                              "a fork needs three to fill its doors"});
    }
}

void CheckTunnelAnchor(const LevelController& level, const std::string& file,
                       std::vector<ContentIssue>& issues) {
    // A level without a tunnel passes here, since it builds no rooms and so needs no anchor.
    const GameObject* tunnel = level.TunnelPrefab().Get();
    if (tunnel && !tunnel->FindChild(LevelController::RoomAnchorName)) {
        issues.push_back({file, "",
                          "the tunnel '" + tunnel->Name() + "' of '" + level.Owner().Name() +
                              "' has no child named '" + LevelController::RoomAnchorName +
                              "', where the level docks the next room"});
    }
}

void CheckLevelLists(const GameObject& object, const std::string& file, std::vector<ContentIssue>& issues) {
    if (const auto* level = object.GetComponent<LevelController>()) {
        CheckLevelList(*level, file, issues);
        CheckTunnelAnchor(*level, file, issues);
    }
    // Recurses into the children whether or not this object holds a level, so a controller is
    // found at any depth.
    for (std::size_t child = 0; child < object.ChildCount(); ++child) {
        CheckLevelLists(object.Child(child), file, issues);
    }
}

} // namespace

void CheckRoomWeights(const ContentLibrary& library, std::vector<ContentIssue>& issues) {
    for (const RoomData* room : library.Records<RoomData>()) {
        // Written as a negation so that a weight that is not a number fails too; a plain test for
        // 0 or less would let it through.
        if (!(room->SpawnChance > 0.0f)) {
            issues.push_back({(library.Folder() / "RoomData" / (room->RecordName() + ".json")).string(),
                              "/SpawnChance",
                              "the weight in the draw of room kinds is not a positive number; "
                              "a kind of weight 0 is never drawn"});
        }
    }
}

void CheckForkOffers(const ContentLibrary& library, std::vector<ContentIssue>& issues) {
    for (std::string_view name : library.SceneNames()) {
        const std::string file = (library.Folder() / "scenes" / (std::string(name) + ".json")).string();
        for (const auto& root : library.FindScene(name)->Roots) {
            CheckLevelLists(*root, file, issues);
        }
    }
}

} // namespace roomfall

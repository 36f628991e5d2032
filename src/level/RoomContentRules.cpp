#include "level/RoomContentRules.h"

#include "level/RoomData.h"
#include "platform/content/ContentLibrary.h"

namespace roomfall {

void CheckInvasionRoomExists(const ContentLibrary& library, std::vector<ContentIssue>& issues) {
    for (const RoomData* room : library.Records<RoomData>()) {
        if (room->Title == "invasion") {
            return;
        }
    }
    issues.push_back({(library.Folder() / "RoomData").string(), "",
                      "no RoomData record is titled \"invasion\"; the first level's first fork offers it"});
}

} // namespace roomfall

#pragma once

#include <optional>
#include <string>

namespace roomfall {

class ContentLibrary;

// Choices a run can force on the boss rooms, for playing and testing one boss: the variant every
// boss room wakes (by the name of the room's child that holds it) and the rank of the boss room
// kinds' records (a test scene's room plays at exactly that rank; in a level it is the rank the
// kind starts from).
struct BossRoomOptions {
    std::string Boss;
    std::optional<int> Rank;
};

// Sets the options on the content before a scene is loaded from it. Throws std::invalid_argument
// when no boss room holds a variant of that name, naming the ones there are.
void ApplyBossRoomOptions(ContentLibrary& content, const BossRoomOptions& options);

} // namespace roomfall

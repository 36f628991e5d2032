/*
 * Runs single store entries through SavedEntryProblem and compares its answer with the expected
 * complaint. The entries cover unknown keys, wrong types and values at or just past the limits of
 * their range.
 */
#include "vocabulary/SavedProgress.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <limits>

namespace roomfall {
namespace {

using ::testing::HasSubstr;

// Fills the float with the same number as the int, whereas FloatEntry leaves the int at 0; the
// type field tells which kind the entry holds.
StoreEntry IntEntry(std::string key, int value) {
    return StoreEntry{std::move(key), StoreValueType::Int, value, static_cast<float>(value)};
}

StoreEntry FloatEntry(std::string key, float value) {
    return StoreEntry{std::move(key), StoreValueType::Float, 0, value};
}

struct EntryCase {
    StoreEntry Entry;
    std::string Problem; // empty when the game could have written the entry
};

TEST(SavedProgressTest, EveryKeyHasItsTypeAndRange) {
    constexpr float Infinity = std::numeric_limits<float>::infinity();
    // The limits differ by key: HighestLevel, 1000, passes for TotalLevel but not for
    // player_level, which ends at 999. The explicit length 7 keeps the zero byte at the end of
    // "LevelU", which a plain literal would lose. The key ending in 04 shows that a leading zero
    // is refused where 4 is accepted.
    const EntryCase cases[] = {
        {IntEntry("TotalLevel", 1), ""},
        {IntEntry("TotalLevel", HighestLevel), ""},
        {IntEntry("TotalLevel", 0), "is 0; it must be from 1 to 1000"},
        {IntEntry("TotalLevel", -5), "is -5"},
        {IntEntry("TotalLevel", HighestLevel + 1), "is 1001"},
        {IntEntry("LevelUI", 0), ""},
        {IntEntry("Level", -1), "is -1"},
        {IntEntry("player_level", HighestLevel), "is 1000; it must be from 0 to 999"},
        {IntEntry("sound_muted", 1), ""},
        {IntEntry("sound_muted", 2), "is 2"},
        {IntEntry("player_weapon_equip", 7), ""},
        {IntEntry("player_weapon_equip", -1), "it must be at least 0"},
        {IntEntry("player_weapon_inventory_4", 2), ""},
        {IntEntry("player_weapon_inventory_4", 3), "is 3"},
        {IntEntry("player_weapon_level_4", HighestGunLevel), ""},
        {IntEntry("player_weapon_level_4", -1), "is -1"},
        {FloatEntry("player_cash", 321.5f), ""},
        {FloatEntry("player_cash", -0.5f), "is -0.5; it must be a finite number, not negative"},
        {FloatEntry("player_bio", Infinity), "is inf"},
        {FloatEntry("damage", std::numeric_limits<float>::quiet_NaN()), "is nan"},
        {FloatEntry("UpgradeXP", -1e30f), "is -1e+30"},
        {FloatEntry("bio boost", Infinity), "is inf"},
        {FloatEntry("TotalLevel", 5.0f), "holds a float; the game keeps an int"},
        {IntEntry("player_cash", 5), "holds an int; the game keeps a float"},
        {IntEntry(std::string("LevelU\0", 7), 4), "is not a key the game keeps"},
        {IntEntry("player_weapon_level_04", 1), "is not a key the game keeps"},
    };
    for (const EntryCase& c : cases) {
        SCOPED_TRACE(c.Entry.Key);
        const std::optional<std::string> problem = SavedEntryProblem(c.Entry);
        if (c.Problem.empty()) {
            // A good entry must give no value at all; an empty text would fail here.
            EXPECT_EQ(problem, std::nullopt);
        } else {
            // Stops the test before an empty optional is read below.
            ASSERT_TRUE(problem);
            // A part of the message is enough, so some cases give only the value and others the
            // rule as well.
            EXPECT_THAT(*problem, HasSubstr(c.Problem));
        }
    }
}

} // namespace
} // namespace roomfall

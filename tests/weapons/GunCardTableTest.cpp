/*
 * Checks the table that links a gun's upgrade cards to its fields. Both tests build a table for
 * one variant, chain its rows and look a card up with Find. The first then applies the row with
 * SetField and compares the fields; the second checks only whether a row was found.
 */
#include "weapons/GunCardTable.h"

#include "vocabulary/UpgradeData.h"

#include <gtest/gtest.h>

namespace roomfall {
namespace {

UpgradeData Card(UpgradeVariant variant, UpgradeType type, float value) {
    UpgradeData card;
    card.Variant = variant;
    card.Type = type;
    card.Value = value;
    return card;
}

// A gun's fields as a table points into them.
struct Fields {
    float Share = 0.0f;
    float Scale = 0.0f;
    int Steps = 0;
};

struct CombineCase {
    UpgradeType Type;
    float Value;
    int Count;
    Fields After;
};

TEST(GunCardTableTest, EachRowCombinesTheTimesTakenIntoItsField) {
    const CombineCase cases[] = {
        {UpgradeType::Damage, 15.0f, 3, {45.0f, 0.0f, 0}},
        {UpgradeType::Range, 25.0f, 2, {0.0f, 1.5f, 0}},
        // The whole part of the value counts: 1.9 adds one for each time taken.
        {UpgradeType::Count, 1.9f, 3, {0.0f, 0.0f, 6}},
    };
    for (const CombineCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.Type));
        Fields fields;
        // The fields start at 0 for each case, and a row's base, such as 1.0 for the scale,
        // reaches its field only through SetField. So the two fields the card does not touch must
        // still be 0.
        GunCardTable table(UpgradeVariant::Rocketgun);
        table.Share(UpgradeType::Damage, fields.Share)
            .Scale(UpgradeType::Range, fields.Scale, 1.0f)
            .Steps(UpgradeType::Count, fields.Steps, 3);
        const UpgradeData card = Card(UpgradeVariant::Rocketgun, c.Type, c.Value);
        const GunCardTable::Row* row = table.Find(card);
        ASSERT_NE(row, nullptr);
        // For the Range case this gives 1.0 + 2 * 25 / 100 = 1.5, and for Count 3 + 3 * 1 = 6.
        GunCardTable::SetField(*row, card, c.Count);
        EXPECT_FLOAT_EQ(fields.Share, c.After.Share);
        EXPECT_FLOAT_EQ(fields.Scale, c.After.Scale);
        EXPECT_EQ(fields.Steps, c.After.Steps);
    }
}

TEST(GunCardTableTest, ACardOfAnotherVariantOrOfATypeTheTableLacksFindsNoRow) {
    float field = 0.0f;
    GunCardTable table(UpgradeVariant::Blastgun);
    table.Share(UpgradeType::Damage, field).Raises(UpgradeType::Ammo, GunCardTable::Statistic::Magazine);
    EXPECT_NE(table.Find(Card(UpgradeVariant::Blastgun, UpgradeType::Ammo, 1.0f)), nullptr);
    // Damage has a row here, so only the variant rules this card out.
    EXPECT_EQ(table.Find(Card(UpgradeVariant::Gigagun, UpgradeType::Damage, 1.0f)), nullptr);
    EXPECT_EQ(table.Find(Card(UpgradeVariant::Blastgun, UpgradeType::Crit, 1.0f)), nullptr);
}

} // namespace
} // namespace roomfall

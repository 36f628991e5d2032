#pragma once

#include "vocabulary/UpgradeEnums.h"

#include <vector>

namespace roomfall {

class UpgradeData;

// A gun's upgrade cards as a table: for the cards of one variant, a row per card type naming what
// the card changes and how the times it was taken combine into it. A card of value v taken n
// times in all sets, by its row's kind:
// - a share: the field to v × n;
// - a scale: the field to the row's base + v × n / 100;
// - steps: the whole-number field to the row's base + n × the whole part of v (1.9 counts 1);
// - a statistic of the gun's run copy (magazine, fire rate, reload time, range): the card's share
//   of that statistic's bonus, which grows it from its value before the run's cards (see
//   StatBonus); the gun applies these.
// The table points into the gun that built it and lives no longer than the call that uses it.
class GunCardTable {
public:
    enum class Combine { Share, Scale, Steps, Statistic };
    enum class Statistic { Magazine, FireRate, Reload, Range };

    struct Row {
        UpgradeType Type = UpgradeType::Add;
        Combine How = Combine::Share;
        float* Field = nullptr;
        int* Count = nullptr;
        float Base = 0.0f;
        int CountBase = 0;
        Statistic Stat = Statistic::Magazine;
    };

    explicit GunCardTable(UpgradeVariant variant) : _variant(variant) {}

    GunCardTable& Share(UpgradeType type, float& field);
    GunCardTable& Scale(UpgradeType type, float& field, float base);
    GunCardTable& Steps(UpgradeType type, int& field, int base);
    GunCardTable& Raises(UpgradeType type, Statistic stat);

    const std::vector<Row>& Rows() const { return _rows; }
    UpgradeVariant Variant() const { return _variant; }
    // The row for the card, or nullptr for another variant's card or a type the table lacks.
    const Row* Find(const UpgradeData& card) const;
    // Sets the field of a share, scale or steps row for the card taken `count` times; a
    // statistic's row is the gun's to apply.
    static void SetField(const Row& row, const UpgradeData& card, int count);

private:
    UpgradeVariant _variant;
    std::vector<Row> _rows;
};

} // namespace roomfall

/*
 * Collects the rows by which a gun's cards change its values, finds the row for a given card and
 * writes the card's effect through the pointer that row holds. Each builder call returns the table
 * itself, so a gun can chain its rows in one expression.
 */
#include "weapons/GunCardTable.h"

#include "vocabulary/UpgradeData.h"

#include <algorithm>
#include <cmath>

namespace roomfall {

GunCardTable& GunCardTable::Share(UpgradeType type, float& field) {
    _rows.push_back({.Type = type, .How = Combine::Share, .Field = &field});
    return *this;
}

GunCardTable& GunCardTable::Scale(UpgradeType type, float& field, float base) {
    _rows.push_back({.Type = type, .How = Combine::Scale, .Field = &field, .Base = base});
    return *this;
}

GunCardTable& GunCardTable::Steps(UpgradeType type, int& field, int base) {
    _rows.push_back({.Type = type, .How = Combine::Steps, .Count = &field, .CountBase = base});
    return *this;
}

GunCardTable& GunCardTable::Raises(UpgradeType type, Statistic stat) {
    _rows.push_back({.Type = type, .How = Combine::Statistic, .Stat = stat});
    return *this;
}

const GunCardTable::Row* GunCardTable::Find(const UpgradeData& card) const {
    if (card.Variant != _variant) {
        return nullptr;
    }
    const auto row =
        std::find_if(_rows.begin(), _rows.end(), [&](const Row& r) { return r.Type == card.Type; });
    // The result points into _rows, so it holds only until a row is added or the table goes.
    return row == _rows.end() ? nullptr : &*row;
}

// Writes the effect of all `count` cards at once instead of adding to the field, so applying a
// card again does not compound it.
void GunCardTable::SetField(const Row& row, const UpgradeData& card, int count) {
    const float total = card.Value * static_cast<float>(count);
    switch (row.How) {
    case Combine::Share:
        *row.Field = total;
        break;
    // A value of 50 taken twice on a base of 1 gives 100 / 100 + 1 = 2.
    case Combine::Scale:
        *row.Field = total / 100.0f + row.Base;
        break;
    case Combine::Steps:
        *row.Count = row.CountBase + count * static_cast<int>(std::trunc(card.Value));
        break;
    case Combine::Statistic:
        break;
    }
}

} // namespace roomfall

/*
 * Keeps one percentage per kind of card and grows a base value by their sum: shares of 20 and 10
 * turn a base of 50 into 65.
 */
#include "weapons/StatBonus.h"

#include "vocabulary/UpgradeData.h"

#include <algorithm>

namespace roomfall {

void StatBonus::Set(const UpgradeData& card, int count) {
    _shares[{card.Variant, card.Type}] = card.Value * static_cast<float>(count);
}

float StatBonus::Percent() const {
    float total = 0.0f;
    for (const auto& [kind, share] : _shares) {
        total += share;
    }
    return total;
}

float StatBonus::Applied(float base) const {
    return std::max(0.0f, base + Percent() / 100.0f * base);
}

} // namespace roomfall

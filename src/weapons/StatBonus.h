#pragma once

#include "vocabulary/UpgradeEnums.h"

#include <map>
#include <utility>

namespace roomfall {

class UpgradeData;

// The bonus in percent that the run's cards give one statistic of a gun, such as its magazine or
// its fire rate, which cards of several kinds may raise. Each kind of card (its variant and type,
// as the player counts the times taken) holds one share: the card's value times the times taken.
// Applying a card again replaces its share, and the shares add up in the order of their kinds, so
// the total is the same whatever order the cards came in and however often each was applied.
class StatBonus {
public:
    // The card's share from now on, for a card taken `count` times in all.
    void Set(const UpgradeData& card, int count);
    // The sum of the shares, in percent.
    float Percent() const;
    // `base` grown by the total percentage of itself; never below 0, however far cards that
    // lower the statistic go.
    float Applied(float base) const;

private:
    std::map<std::pair<UpgradeVariant, UpgradeType>, float> _shares;
};

} // namespace roomfall

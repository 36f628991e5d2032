#pragma once

#include "platform/scene/Behaviour.h"
#include "progression/UpgradeData.h"

#include <map>
#include <vector>

namespace roomfall {

class TypeBuilder;

// The pool of upgrade cards that level-ups offer, with how many times each may still be taken.
// So far it takes in the cards that guns bring; drawing, showing and applying offers come with the
// upgrade offers themselves.
class UpgradesController : public Behaviour {
public:
    static void Describe(TypeBuilder& type);

    // Offers these cards too; a card already in the pool is left as it is.
    void AddUpgrades(const std::vector<const UpgradeData*>& datas);
    // Adds the card to the pool with its full count, unless the pool holds it already.
    void AddUpgrade(const UpgradeData& data);

    const std::vector<const UpgradeData*>& Datas() const { return _datas; }
    // How many more times the card may be taken in this level; 0 for a card not in the pool.
    int RemainingCount(const UpgradeData& data) const;

private:
    std::vector<const UpgradeData*> _datas;
    std::map<const UpgradeData*, int> _dataCounts;
};

} // namespace roomfall

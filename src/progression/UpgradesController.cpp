#include "progression/UpgradesController.h"

#include "platform/scene/ComponentRegistry.h"

#include <algorithm>

namespace roomfall {

void UpgradesController::Describe(TypeBuilder& type) {
    type.Field("_datas", &UpgradesController::_datas);
}

void UpgradesController::AddUpgrades(const std::vector<const UpgradeData*>& datas) {
    for (const UpgradeData* data : datas) {
        AddUpgrade(*data);
    }
}

void UpgradesController::AddUpgrade(const UpgradeData& data) {
    if (std::ranges::find(_datas, &data) != _datas.end()) {
        return;
    }
    _datas.push_back(&data);
    _dataCounts[&data] = data.MaxCount;
}

int UpgradesController::RemainingCount(const UpgradeData& data) const {
    auto found = _dataCounts.find(&data);
    return found == _dataCounts.end() ? 0 : found->second;
}

} // namespace roomfall

#pragma once

#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

#include <string>

namespace roomfall {

class TextLabel;
class TypeBuilder;

// One row of the bio shop between levels: a permanent upgrade kept in the settings store under
// its own key (a float, in percentage points). The row shows the value as "+v%" and sells one
// step of it for bio (the store's "player_bio") at a price that grows with the value, until the
// value equals its maximum exactly: then it shows "MAX" and its price label is hidden, which
// closes the row. A step that jumps past the maximum leaves the row open.
class ShopBio : public Behaviour {
public:
    static void Describe(TypeBuilder& type);

    // The price at value v, in single precision: floor(base + base × (v × stepCost / 100)).
    static float PriceFor(float base, int stepCost, float value);

    // The row's button: buys one step when the bio covers the price (bio equal to it is enough).
    void Buy();

    const std::string& UpgradeName() const { return _upgradeName; }
    float Cost() const { return _cost; }
    // Whether the row still sells: its price label is shown.
    bool IsOpen() const;
    // The price label, on the row's button or inside it.
    const TextLabel& CostLabel() const;

protected:
    // Takes the base price and shows the saved value: on creation, so that a press that comes
    // before the row's first frame already pays the right price.
    void OnCreate() override;

private:
    // The value's label and, once the value equals the maximum, "MAX" and the hidden price.
    void ShowValue(float value);
    void ShowCost();

    std::string _upgradeName;
    int _upgradeStep = 1;
    int _upgradeStepCost = 10;
    // The base price as the scene sets it; from the first activation on, the current price.
    float _cost = 100.0f;
    float _upgradeMax = 100.0f;
    Ref<TextLabel> _costText;
    Ref<TextLabel> _level;
    float _defaultCost = 0.0f;
};

} // namespace roomfall

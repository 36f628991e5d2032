#pragma once

#include "progression/ShopCard.h"

namespace roomfall {

// A shop card that sells one more upgrade offer. Each purchase raises the price by a share of the
// first price times the number of purchases made: with the default share the prices run D, 1.2 D,
// 1.6 D, 2.2 D, 3.0 D, … as far as the limit allows.
class ShopCardUpgrade final : public ShopCard {
public:
    static void Describe(TypeBuilder& type);

    void Buy() override;

protected:
    // Set up when the card is made, so that a tap in the very frame the panel opens, before the
    // card's first frame, already counts from the first price.
    void OnCreate() override;

private:
    float _scaleCostPerRank = 0.2f;
    float _costDefault = 0.0f;
    int _coint = 0;
};

} // namespace roomfall

#pragma once

#include "platform/scene/Behaviour.h"

namespace roomfall {

class UpgradeData;

// What takes an upgrade card the moment the player takes it, besides the player: each gun. The
// guns implement it, so that the upgrade offer reaches them without knowing them.
class UpgradeTaker : public Behaviour {
public:
    // Whether it takes cards yet: a gun only once its weapon system has started it.
    virtual bool IsStarted() const = 0;
    // Applies a card taken `count` times in all.
    virtual void Upgrade(const UpgradeData& data, int count) = 0;
};

} // namespace roomfall

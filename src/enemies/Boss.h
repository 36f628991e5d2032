#pragma once

#include "enemies/Enemy.h"
#include "platform/scene/Ref.h"

namespace roomfall {

class BossController;

// A boss's entry in its room's enemy registry. It carries no enemy record, so the controller's
// thinking and walking pass it by; its collider (the boss's own) is the alive flag the room
// watches, and every hit is handed to the boss. Its HP stays the health the boss had when it was
// registered, before the room's rank scaled it: the guns that deal a share of their target's
// health take it from there.
class Boss : public Enemy {
public:
    Boss(GameObject& transform, float hp);

    // Bosses cannot be slowed.
    void GetSlow(float modifier, float duration) override;
    bool GetDamage(float dmg, bool isCrit) override;

private:
    Ref<BossController> _controller;
};

} // namespace roomfall

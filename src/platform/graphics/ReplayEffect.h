#pragma once

namespace roomfall {

class GameObject;

// Switches an effect object off and on again and starts its first sound and its first particle
// effect from the beginning, even while its previous use still plays: how a pooled effect is used
// again.
void ReplayEffect(GameObject& effect);

} // namespace roomfall

#pragma once

#include "platform/scene/Behaviour.h"

namespace roomfall {

// The player's presentation: animation, sounds and the HUD hub. It stays disabled until the run
// starts.
class PlayerView : public Behaviour {};

} // namespace roomfall

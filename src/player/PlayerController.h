#pragma once

#include "platform/scene/Behaviour.h"

namespace roomfall {

// The player's character. It stays disabled until the run starts; its walking, targeting and
// firing come with the player's own systems.
class PlayerController : public Behaviour {};

} // namespace roomfall

#pragma once

#include "platform/scene/Behaviour.h"

namespace roomfall {

// Marks the start menu; its controls call the level manager directly.
class Menu : public Behaviour {};

} // namespace roomfall

#pragma once

#include "platform/scene/Behaviour.h"

namespace roomfall {

// A behaviour left on scene objects of the menu; it carries no behaviour of its own.
class NewBehaviourScript : public Behaviour {};

} // namespace roomfall

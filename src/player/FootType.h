#pragma once

#include <cstdint>

namespace roomfall {

// Which foot an animation event of the walk names; only Left and Right make a footstep.
enum class FootType : std::int32_t { None = 0, Left = 1, Right = 2 };

} // namespace roomfall

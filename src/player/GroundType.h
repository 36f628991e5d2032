#pragma once

#include <cstdint>

namespace roomfall {

// The kind of ground a footstep lands on, which picks the footstep sounds.
enum class GroundType : std::int32_t { Default = 0, Nature = 1, Road = 2 };

} // namespace roomfall

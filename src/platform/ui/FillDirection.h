#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace roomfall {

// Which way a partly filled image or slider grows from empty to full. Radial sweeps clockwise
// from the top, around the rectangle's centre.
enum class FillDirection : std::int32_t { LeftToRight, RightToLeft, BottomToTop, TopToBottom, Radial };

// The value names content uses for a fill direction.
inline std::vector<std::string> FillDirectionNames() {
    return {"LeftToRight", "RightToLeft", "BottomToTop", "TopToBottom", "Radial"};
}

} // namespace roomfall

#pragma once

#include <cstdint>

namespace roomfall {

// Where text sits in its rectangle: a row (top, middle, bottom) and a column (left, centre,
// right). Each line is aligned on its own.
enum class TextAlignment : std::int32_t {
    TopLeft,
    Top,
    TopRight,
    Left,
    Center,
    Right,
    BottomLeft,
    Bottom,
    BottomRight
};

} // namespace roomfall

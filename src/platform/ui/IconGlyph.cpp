/*
 * Keeps a table of icon names and code points fixed at compile time and offers it whole or by
 * name. The spans and pointers handed out refer into that table, so they stay valid for the whole
 * run and nobody has to free them.
 */
#include "ui/IconGlyph.h"

#include <algorithm>
#include <array>

namespace roomfall {

namespace {

// The code points come from the font's own list of glyph names (its stylesheet's code point map).
constexpr std::array Icons{
    IconGlyph{"alert_target", 0xebe9}, IconGlyph{"angry", 0xe814},  IconGlyph{"arrow", 0xf1df},
    IconGlyph{"beam", 0xe25f},         IconGlyph{"blast", 0xe3e4},  IconGlyph{"bolt", 0xea0b},
    IconGlyph{"bug", 0xe868},          IconGlyph{"burst", 0xe031},  IconGlyph{"cards", 0xe41d},
    IconGlyph{"castle", 0xeab1},       IconGlyph{"coin", 0xf041},   IconGlyph{"crosshair", 0xe1b3},
    IconGlyph{"door", 0xeb4f},         IconGlyph{"dot", 0xe837},    IconGlyph{"dots", 0xe5d3},
    IconGlyph{"drop", 0xefe4},         IconGlyph{"fast", 0xe01f},   IconGlyph{"fire", 0xef55},
    IconGlyph{"flask", 0xea4b},        IconGlyph{"group", 0xf233},  IconGlyph{"heart", 0xe87d},
    IconGlyph{"link", 0xe157},         IconGlyph{"lotus", 0xeb4c},  IconGlyph{"magazine", 0xe8f3},
    IconGlyph{"pause", 0xe034},        IconGlyph{"play", 0xe037},   IconGlyph{"reload", 0xe863},
    IconGlyph{"repeat", 0xe040},       IconGlyph{"rising", 0xe8e5}, IconGlyph{"rocket", 0xeb9b},
    IconGlyph{"ruler", 0xe41c},        IconGlyph{"shield", 0xe9e0}, IconGlyph{"snowflake", 0xeb3b},
    IconGlyph{"store", 0xea12},        IconGlyph{"two", 0xe401},    IconGlyph{"warning", 0xe002},
};

} // namespace

std::span<const IconGlyph> IconGlyph::All() {
    return Icons;
}

// Searches from the front and compares whole names, so the order of the table does not matter for
// finding an icon. A name that differs only in case, such as "Fire" for "fire", gives null.
const IconGlyph* IconGlyph::Find(std::string_view name) {
    const auto found = std::ranges::find(Icons, name, &IconGlyph::Name);
    return found == Icons.end() ? nullptr : &*found;
}

} // namespace roomfall

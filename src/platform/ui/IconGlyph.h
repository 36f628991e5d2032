#pragma once

#include <span>
#include <string_view>

namespace roomfall {

// One picture text can show with an `<icon=NAME>` tag: its name, and the code point of its glyph
// in the icon font (Material Design Icons, which Debian ships as
// fonts-material-design-icons-iconfont). Names say what the picture shows, not what the game uses
// it for.
struct IconGlyph {
    std::string_view Name;
    char32_t Codepoint = 0;

    // Every icon there is, in a fixed order.
    static std::span<const IconGlyph> All();
    // The icon of that name (case-sensitive), or null.
    static const IconGlyph* Find(std::string_view name);
};

} // namespace roomfall

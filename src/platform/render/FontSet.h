#pragma once

#include "ui/TextMetrics.h"

#include <filesystem>
#include <vector>

struct ImFont;
struct ImFontAtlas;

namespace roomfall {

// The UI font baked at several pixel sizes into one atlas, so text of any size is drawn from a
// bake at least as large and stays crisp. Without the font file it falls back to the atlas's own
// small built-in font, scaled.
class FontSet : public TextMetrics {
public:
    FontSet(ImFontAtlas& atlas, const std::filesystem::path& fontFile);

    // The smallest bake at least `pixelSize` tall, else the largest.
    const ImFont& FontFor(float pixelSize) const;

    // Measured on the largest bake, so widths grow exactly with the size.
    float Width(std::string_view text, float size) const override;
    float Ascent(float size) const override;
    float LineHeight(float size) const override { return size; }

private:
    std::vector<const ImFont*> _fonts; // smallest first
};

} // namespace roomfall

/*
 * Bakes the font file into the atlas at ascending pixel sizes, or takes the atlas's default font
 * instead, then picks bakes and measures text from them. The constructor leaves at least one entry
 * in _fonts, which the calls to back() depend on.
 */
#include "render/FontSet.h"

#include <cfloat>
#include <imgui.h>
#include <system_error>

namespace roomfall {

namespace {

constexpr float BakedSizes[] = {14.0f, 20.0f, 28.0f, 40.0f, 56.0f, 80.0f, 112.0f};

} // namespace

FontSet::FontSet(ImFontAtlas& atlas, const std::filesystem::path& fontFile) {
    std::error_code error;
    if (std::filesystem::is_regular_file(fontFile, error)) {
        for (float size : BakedSizes) {
            ImFontConfig config;
            config.OversampleH = 2;
            _fonts.push_back(atlas.AddFontFromFileTTF(fontFile.string().c_str(), size, &config));
        }
    } else {
        _fonts.push_back(atlas.AddFontDefault());
    }
}

const ImFont& FontSet::FontFor(float pixelSize) const {
    // A request for 21 passes over 14 and 20 and gets 28.
    for (const ImFont* font : _fonts) {
        if (font->FontSize >= pixelSize) {
            return *font;
        }
    }
    return *_fonts.back();
}

float FontSet::Width(std::string_view text, float size) const {
    const ImFont& font = *_fonts.back();
    return font.CalcTextSizeA(size, FLT_MAX, 0.0f, text.data(), text.data() + text.size()).x;
}

float FontSet::Ascent(float size) const {
    const ImFont& font = *_fonts.back();
    // The stored ascent belongs to the bake's own size, so it is scaled by the ratio of sizes.
    return font.Ascent * size / font.FontSize;
}

} // namespace roomfall

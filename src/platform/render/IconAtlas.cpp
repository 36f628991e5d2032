/*
 * Queues the listed icons in the font atlas at ascending sizes, then draws one by name as a scaled
 * quad cut from the atlas texture. The constructor only registers the fonts, so the atlas must be
 * built and its texture id set before Draw is of use. An empty _fonts is the sign that the font
 * file was absent.
 */
#include "render/IconAtlas.h"

#include "ui/IconGlyph.h"

#include <imgui.h>
#include <system_error>

namespace roomfall {

namespace {

constexpr float BakedSizes[] = {16.0f, 24.0f, 36.0f, 56.0f, 96.0f};

} // namespace

IconAtlas::IconAtlas(ImFontAtlas& atlas, const std::filesystem::path& iconFontFile) {
    static_assert(sizeof(ImWchar) == sizeof(unsigned short), "the atlas reads 16-bit code points");
    std::error_code error;
    if (!std::filesystem::is_regular_file(iconFontFile, error)) {
        return;
    }
    // Pairs of first and last code point, closed by a zero.
    for (const IconGlyph& icon : IconGlyph::All()) {
        // The same code point twice makes a range of one glyph.
        _ranges.push_back(static_cast<unsigned short>(icon.Codepoint));
        _ranges.push_back(static_cast<unsigned short>(icon.Codepoint));
    }
    _ranges.push_back(0);
    for (float size : BakedSizes) {
        ImFontConfig config;
        config.OversampleH = 2;
        config.OversampleV = 2;
        // The atlas keeps this pointer and reads it when it is built, so _ranges must be complete
        // before the first call and stay alive and unchanged until then.
        _fonts.push_back(atlas.AddFontFromFileTTF(iconFontFile.string().c_str(), size, &config,
                                                  reinterpret_cast<const ImWchar*>(_ranges.data())));
    }
}

const ImFont* IconAtlas::FontFor(float pixelSize) const {
    for (const ImFont* font : _fonts) {
        if (font->FontSize >= pixelSize) {
            return font;
        }
    }
    // Draw has already handled an empty _fonts, so back() is valid here.
    return _fonts.back();
}

void IconAtlas::Draw(ImDrawList& drawList, std::string_view name, glm::vec2 topLeft, float side,
                     glm::vec4 color) const {
    const IconGlyph* icon = IconGlyph::Find(name);
    if (!icon || side <= 0.0f || color.a <= 0.0f) {
        return;
    }
    const ImU32 packed = ImGui::ColorConvertFloat4ToU32(ImVec4(color.r, color.g, color.b, color.a));
    if (_fonts.empty()) {
        drawList.AddCircleFilled(ImVec2(topLeft.x + side * 0.5f, topLeft.y + side * 0.5f), side * 0.4f,
                                 packed);
        return;
    }
    const ImFont* font = FontFor(side);
    // The lookup without fallback yields null for a glyph the font lacks, so no substitute
    // character appears in its place.
    const ImFontGlyph* glyph = font->FindGlyphNoFallback(static_cast<ImWchar>(icon->Codepoint));
    if (!glyph) {
        return;
    }
    // The font's em square, one baked size tall, is the icon's square.
    const float scale = side / font->FontSize;
    // Glyph corners are in pixels of the bake: a 48 pixel icon uses the 56 bake, and its offsets
    // shrink by 48 / 56.
    drawList.AddImage(font->ContainerAtlas->TexID,
                      ImVec2(topLeft.x + glyph->X0 * scale, topLeft.y + glyph->Y0 * scale),
                      ImVec2(topLeft.x + glyph->X1 * scale, topLeft.y + glyph->Y1 * scale),
                      ImVec2(glyph->U0, glyph->V0), ImVec2(glyph->U1, glyph->V1), packed);
}

} // namespace roomfall

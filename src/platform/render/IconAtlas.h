#pragma once

#include <filesystem>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <string_view>
#include <vector>

struct ImDrawList;
struct ImFont;
struct ImFontAtlas;

namespace roomfall {

// The icons of text's `<icon=NAME>` tags, baked from the icon font into the UI's font atlas at
// several pixel sizes (only the glyphs the icon list names), so an icon of any size is drawn from
// a bake at least as large and stays crisp. An icon is one textured quad, tinted by its text's
// colour. Without the font file an icon is drawn as a plain disc of its colour.
class IconAtlas {
public:
    // Adds the bakes to the atlas; they are rasterised when the atlas is built.
    IconAtlas(ImFontAtlas& atlas, const std::filesystem::path& iconFontFile);

    // Draws the icon into the square with its top-left corner at `topLeft` (target pixels, y down)
    // and sides of `side` pixels; an unknown name draws nothing.
    void Draw(ImDrawList& drawList, std::string_view name, glm::vec2 topLeft, float side,
              glm::vec4 color) const;

private:
    const ImFont* FontFor(float pixelSize) const;

    std::vector<unsigned short> _ranges; // the code points to bake, as the atlas reads them
    std::vector<const ImFont*> _fonts;   // smallest first; empty without the font file
};

} // namespace roomfall

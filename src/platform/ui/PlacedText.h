#pragma once

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <string>

namespace roomfall {

// A run of text placed on the screen: it starts at the left end of its baseline, in game-screen
// pixels (origin bottom-left, y up). An icon (named by `Icon`, with no text) fills a square as wide
// as its size, from the left end of its baseline, standing on its line as the line's text does.
struct PlacedText {
    std::string Text;
    glm::vec2 Baseline{0.0f};
    glm::vec4 Color{1.0f};
    float Size = 0.0f;
    std::string Icon{};
};

} // namespace roomfall

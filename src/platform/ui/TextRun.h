#pragma once

#include <glm/vec4.hpp>
#include <string>

namespace roomfall {

// A stretch of text in one colour and one size, or one icon (named by `Icon`, with no text) in
// that colour and size.
struct TextRun {
    std::string Text;
    glm::vec4 Color{1.0f};
    float Size = 0.0f;
    std::string Icon{};

    bool operator==(const TextRun&) const = default;
};

} // namespace roomfall

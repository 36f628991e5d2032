#pragma once

#include <string_view>

namespace roomfall {

// How big text is in some font, at a size in pixels; the renderer answers from its font, tests
// from a stand-in.
class TextMetrics {
public:
    virtual ~TextMetrics() = default;

    // The advance of the text on one line.
    virtual float Width(std::string_view text, float size) const = 0;
    // From the top of a line to its baseline.
    virtual float Ascent(float size) const = 0;
    // From the top of a line to the top of the next.
    virtual float LineHeight(float size) const = 0;
};

} // namespace roomfall

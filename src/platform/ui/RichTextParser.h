#pragma once

#include "ui/TextRun.h"

#include <glm/vec4.hpp>
#include <optional>
#include <string_view>
#include <vector>

namespace roomfall {

// Splits text with colour, size and icon tags into runs of one style each:
//
//   <color=#RRGGBB> or <color=#RRGGBBAA> ... </color>   hexadecimal digits in either case
//   <size=N> ... </size>                                N a positive number of pixels
//   <icon=NAME>                                         one icon of the icon font, by its name
//
// An icon takes the colour and size of the text around it and is a run of its own. Tags nest; each
// closing tag ends the innermost open tag of its kind, and a tag left open runs to the end of the
// text. Anything else between '<' and '>' (an unknown tag, a bad value, a closing tag with nothing
// open) is ordinary text and shown as written. Tag names are read in either case. Neighbouring text
// of the same style forms one run; empty runs are dropped.
class RichTextParser {
public:
    RichTextParser(glm::vec4 baseColor, float baseSize) : _baseColor(baseColor), _baseSize(baseSize) {}

    std::vector<TextRun> Parse(std::string_view text) const;
    // A colour written "#RRGGBB" or "#RRGGBBAA"; nothing for any other text.
    static std::optional<glm::vec4> ParseColor(std::string_view value);
    // The names written in the text's icon tags, in order, known icons or not; content checks use
    // it to name an icon that would show as plain text.
    static std::vector<std::string_view> IconNames(std::string_view text);

private:
    static std::optional<float> ParseSize(std::string_view value);

    glm::vec4 _baseColor;
    float _baseSize;
};

} // namespace roomfall

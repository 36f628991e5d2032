/*
 * Turns tagged text into styled runs in one pass from left to right. One stack of colours and one
 * of sizes start with the parser's base style and grow with each opening tag; their tops style the
 * next run. The helpers answer a tag or value they cannot use with false or an empty optional, and
 * Parse then keeps that tag as plain text.
 */
#include "ui/RichTextParser.h"

#include "ui/IconGlyph.h"

#include <charconv>
#include <cmath>

namespace roomfall {

namespace {

// Only the ASCII letters A to Z of `text` are lowered, so `lowerCase` must already be in lower
// case or it can never match.
bool EqualsIgnoringCase(std::string_view text, std::string_view lowerCase) {
    if (text.size() != lowerCase.size()) {
        return false;
    }
    for (std::size_t index = 0; index < text.size(); ++index) {
        char c = text[index];
        if ((c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c) != lowerCase[index]) {
            return false;
        }
    }
    return true;
}

// The value of a tag "name=value" with the given lower-case name, without quotes around it.
std::optional<std::string_view> TagValue(std::string_view tag, std::string_view name) {
    // The length test comes first so that reading the character after the name stays in range.
    // That character must be '=', so "colors=..." is not taken for "color".
    if (tag.size() <= name.size() || tag[name.size()] != '=' ||
        !EqualsIgnoringCase(tag.substr(0, name.size()), name)) {
        return std::nullopt;
    }
    std::string_view value = tag.substr(name.size() + 1);
    // Quotes are removed only as a pair; the length test keeps a single quote character from
    // counting as both ends.
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
        value = value.substr(1, value.size() - 2);
    }
    return value;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// Ends the innermost open style of one kind; false when only the label's own style is left.
template <class Style> bool PopStyle(std::vector<Style>& stack) {
    // The bottom entry is the base style. It is never popped, so back() is valid on both stacks
    // throughout Parse.
    if (stack.size() == 1) {
        return false;
    }
    stack.pop_back();
    return true;
}

template <class Style> bool PushStyle(std::vector<Style>& stack, std::optional<Style> style) {
    // A value that did not parse arrives here empty and leaves the stack as it was.
    if (!style) {
        return false;
    }
    stack.push_back(*style);
    return true;
}

} // namespace

std::optional<glm::vec4> RichTextParser::ParseColor(std::string_view value) {
    // The two lengths are '#' plus three or four pairs of digits, so the loop below always finds
    // both digits of a pair.
    if ((value.size() != 7 && value.size() != 9) || value.front() != '#') {
        return std::nullopt;
    }
    // Starting from ones leaves alpha opaque when only six digits are given.
    glm::vec4 color(1.0f);
    for (std::size_t channel = 0; channel * 2 + 1 < value.size(); ++channel) {
        int high = HexDigit(value[channel * 2 + 1]);
        int low = HexDigit(value[channel * 2 + 2]);
        if (high < 0 || low < 0) {
            return std::nullopt;
        }
        // Each pair maps 0 to 255 onto 0 to 1: in "#FF8000", "FF" is 15 * 16 + 15 = 255 and gives
        // 1, and "80" is 128 and gives about 0.5.
        color[static_cast<glm::length_t>(channel)] = static_cast<float>(high * 16 + low) / 255.0f;
    }
    return color;
}

std::optional<float> RichTextParser::ParseSize(std::string_view value) {
    float size = 0.0f;
    auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), size);
    // The number must use up the whole value, so "12px" is refused. from_chars also reads infinity
    // and NaN, which the finite test rules out.
    if (error != std::errc() || end != value.data() + value.size() || !std::isfinite(size) || size <= 0.0f) {
        return std::nullopt;
    }
    return size;
}

// The names returned are views into `text` and must not outlive it. The search resumes right after
// each '<', not after its '>', so an icon tag inside a stretch that is no tag is found, as it is
// in Parse.
std::vector<std::string_view> RichTextParser::IconNames(std::string_view text) {
    std::vector<std::string_view> names;
    for (std::size_t open = text.find('<'); open != std::string_view::npos; open = text.find('<', open + 1)) {
        const std::size_t close = text.find('>', open + 1);
        if (close == std::string_view::npos) {
            break;
        }
        if (auto name = TagValue(text.substr(open + 1, close - open - 1), "icon")) {
            names.push_back(*name);
        }
    }
    return names;
}

std::vector<TextRun> RichTextParser::Parse(std::string_view text) const {
    std::vector<glm::vec4> colors{_baseColor};
    std::vector<float> sizes{_baseSize};
    std::vector<TextRun> runs;
    auto append = [&](std::string_view piece) {
        if (piece.empty()) {
            return;
        }
        // Joining equal styles also puts a refused '<' back together with the text around it. An
        // icon run is never extended, as it carries a name instead of text.
        if (!runs.empty() && runs.back().Icon.empty() && runs.back().Color == colors.back() &&
            runs.back().Size == sizes.back()) {
            runs.back().Text += piece;
        } else {
            runs.push_back({std::string(piece), colors.back(), sizes.back()});
        }
    };
    // Applies a tag's effect on the style stacks; false when the tag is not one to apply.
    auto apply = [&](std::string_view tag) {
        if (EqualsIgnoringCase(tag, "/color")) {
            return PopStyle(colors);
        }
        if (EqualsIgnoringCase(tag, "/size")) {
            return PopStyle(sizes);
        }
        if (auto value = TagValue(tag, "color")) {
            return PushStyle(colors, ParseColor(*value));
        }
        if (auto value = TagValue(tag, "size")) {
            return PushStyle(sizes, ParseSize(*value));
        }
        if (auto value = TagValue(tag, "icon")) {
            if (!IconGlyph::Find(*value)) {
                return false;
            }
            runs.push_back({"", colors.back(), sizes.back(), std::string(*value)});
            return true;
        }
        return false;
    };

    std::size_t index = 0;
    while (index < text.size()) {
        std::size_t open = text.find('<', index);
        std::size_t close = open == std::string_view::npos ? open : text.find('>', open + 1);
        // With no '<' left, or one that is never closed, the rest is all plain text.
        if (close == std::string_view::npos) {
            append(text.substr(index));
            break;
        }
        append(text.substr(index, open - index));
        if (apply(text.substr(open + 1, close - open - 1))) {
            index = close + 1;
        } else {
            // Only the '<' is taken as text here; a real tag may still start inside.
            append(text.substr(open, 1));
            // In "a<b<size=30>c" the first try is "b<size=30", which fails. After its '<' is kept
            // as text, the scan meets "size=30" and applies it, giving "a<b" in the base size and
            // "c" in size 30.
            index = open + 1;
        }
    }
    return runs;
}

} // namespace roomfall

#pragma once

#include "ui/PlacedText.h"
#include "ui/ScreenRect.h"
#include "ui/TextAlignment.h"
#include "ui/TextRun.h"

#include <span>
#include <string_view>
#include <vector>

namespace roomfall {

class TextMetrics;

// Lays runs of text out in a rectangle: '\n' starts a new line; with wrapping on, a line also
// breaks at a space before a word that would cross the right edge (a word wider than the rectangle
// stands alone and overflows). Runs of different sizes on one line share its baseline, which lies
// one largest ascent below the line's top. An icon is a word of its own, a square as wide as its
// run's size, so the layout needs no renderer to place it. Each line is aligned on its own, without
// its trailing spaces; the block of lines is aligned in the rectangle's height. Text that does not
// fit overflows the rectangle.
class TextLayout {
public:
    explicit TextLayout(const TextMetrics& metrics) : _metrics(metrics) {}

    std::vector<PlacedText> Arrange(std::span<const TextRun> runs, const ScreenRect& rect,
                                    TextAlignment alignment, bool wrap) const;

private:
    struct Line {
        std::vector<PlacedText> Pieces; // baselines hold the x offset from the line's start only
        float Width = 0.0f;             // without trailing spaces
        float Ascent = 0.0f;
        float Height = 0.0f;
    };

    void AddWord(Line& line, float& x, std::string_view word, const TextRun& run) const;
    void AddIcon(Line& line, float& x, const TextRun& run) const;
    // The runs as lines: at each line break, and with `wrap` before a word that would reach past
    // `maxWidth`.
    std::vector<Line> BreakLines(std::span<const TextRun> runs, float maxWidth, bool wrap) const;
    // Moves the lines' pieces into the rectangle by the alignment, one line below the other.
    static std::vector<PlacedText> Place(std::vector<Line>& lines, const ScreenRect& rect,
                                         TextAlignment alignment);

    const TextMetrics& _metrics;
};

} // namespace roomfall

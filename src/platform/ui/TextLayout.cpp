/*
 * Arranges styled runs in a rectangle in two passes. BreakLines fills lines from left to right and
 * records the width, ascent and height of each, with pieces placed relative to the line's start
 * and a baseline height of 0. Place then turns these into screen positions, which it can do only
 * once the height of all lines together is known.
 */
#include "ui/TextLayout.h"

#include "ui/TextMetrics.h"

#include <algorithm>

namespace roomfall {

void TextLayout::AddWord(Line& line, float& x, std::string_view word, const TextRun& run) const {
    // Trailing spaces are left out of the line's width, so that centred and right-aligned lines
    // are placed by their visible text. They still move `x` on for the next word. A word of spaces
    // alone gives an empty view here.
    const std::string_view visible = word.substr(0, word.find_last_not_of(' ') + 1);
    line.Width = std::max(line.Width, x + _metrics.Width(visible, run.Size));
    line.Ascent = std::max(line.Ascent, _metrics.Ascent(run.Size));
    line.Height = std::max(line.Height, _metrics.LineHeight(run.Size));
    PlacedText* last = line.Pieces.empty() ? nullptr : &line.Pieces.back();
    // A word in the same style joins the piece before it, which keeps its own start. An icon piece
    // is never joined, since it shows no text.
    if (last && last->Icon.empty() && last->Color == run.Color && last->Size == run.Size) {
        last->Text += word;
    } else {
        line.Pieces.push_back({std::string(word), {x, 0.0f}, run.Color, run.Size});
    }
    x += _metrics.Width(word, run.Size);
}

// The icon advances the line by its size, while ascent and line height come from the font metrics,
// as for text of that size.
void TextLayout::AddIcon(Line& line, float& x, const TextRun& run) const {
    line.Width = std::max(line.Width, x + run.Size);
    line.Ascent = std::max(line.Ascent, _metrics.Ascent(run.Size));
    line.Height = std::max(line.Height, _metrics.LineHeight(run.Size));
    line.Pieces.push_back({"", {x, 0.0f}, run.Color, run.Size, run.Icon});
    x += run.Size;
}

std::vector<PlacedText> TextLayout::Arrange(std::span<const TextRun> runs, const ScreenRect& rect,
                                            TextAlignment alignment, bool wrap) const {
    std::vector<Line> lines = BreakLines(runs, rect.Size().x, wrap);
    return Place(lines, rect, alignment);
}

// Always returns at least one line, even for no runs. A single word wider than the rectangle is
// not split and runs past the edge.
std::vector<TextLayout::Line> TextLayout::BreakLines(std::span<const TextRun> runs, float maxWidth,
                                                     bool wrap) const {
    std::vector<Line> lines(1);
    float x = 0.0f;
    // A line may break before a word only where a space ends what came before it on the line.
    bool afterSpace = false;
    float lastSize = runs.empty() ? 0.0f : runs.front().Size;
    auto newLine = [&] {
        // A line without pieces takes its height from the size of the latest run, so that blank
        // lines still take up space.
        if (lines.back().Pieces.empty()) {
            lines.back().Ascent = _metrics.Ascent(lastSize);
            lines.back().Height = _metrics.LineHeight(lastSize);
        }
        lines.emplace_back();
        x = 0.0f;
        afterSpace = false;
    };

    for (const TextRun& run : runs) {
        lastSize = run.Size;
        if (!run.Icon.empty()) {
            if (wrap && afterSpace && maxWidth > 0.0f && x + run.Size > maxWidth) {
                newLine();
            }
            AddIcon(lines.back(), x, run);
            // Text directly after an icon stays on its line, since no space separates them.
            afterSpace = false;
            continue;
        }
        std::string_view text = run.Text;
        while (!text.empty()) {
            if (text.front() == '\n') {
                newLine();
                text.remove_prefix(1);
                continue;
            }
            // A word with the spaces after it, up to the next word or line break.
            std::size_t wordEnd = text.find_first_of(" \n");
            wordEnd = wordEnd == std::string_view::npos ? text.size() : wordEnd;
            std::size_t end = text.find_first_not_of(' ', wordEnd);
            end = end == std::string_view::npos ? text.size() : end;
            const std::string_view word = text.substr(0, end);
            // Only the part before the spaces has to fit. If each character were 10 wide and the
            // limit 45, "ab " would bring x to 30, and "cd" would reach 50 and move to the next
            // line.
            if (wrap && afterSpace && maxWidth > 0.0f &&
                x + _metrics.Width(word.substr(0, wordEnd), run.Size) > maxWidth) {
                newLine();
            }
            AddWord(lines.back(), x, word, run);
            afterSpace = end > wordEnd;
            text.remove_prefix(end);
        }
    }
    // Closing the last line this way gives it a height if it is empty, as after a final line
    // break; the extra line this opens is then removed.
    newLine();
    lines.pop_back();
    return lines;
}

std::vector<PlacedText> TextLayout::Place(std::vector<Line>& lines, const ScreenRect& rect,
                                          TextAlignment alignment) {
    // The alignments are numbered row by row, three to a row: Right is 5, so its column is 5 % 3 =
    // 2 and its row 5 / 3 = 1. Reordering the enum would break this.
    const int column = static_cast<int>(alignment) % 3;
    const int row = static_cast<int>(alignment) / 3;
    float total = 0.0f;
    for (const Line& line : lines) {
        total += line.Height;
    }
    float top = row == 0 ? rect.Max.y : row == 1 ? rect.Center().y + total * 0.5f : rect.Min.y + total;
    std::vector<PlacedText> placed;
    for (Line& line : lines) {
        const float start = column == 0   ? rect.Min.x
                            : column == 1 ? rect.Center().x - line.Width * 0.5f
                                          : rect.Max.x - line.Width;
        const float baseline = top - line.Ascent;
        for (PlacedText& piece : line.Pieces) {
            piece.Baseline = {start + piece.Baseline.x, baseline};
            // The pieces are moved out, so `lines` is used up after this call.
            placed.push_back(std::move(piece));
        }
        top -= line.Height;
    }
    return placed;
}

} // namespace roomfall

#include "platform/ui/TextLayout.h"

#include "platform/ui/TextMetrics.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace roomfall {
namespace {

// Every character is half as wide as the size; the baseline lies 0.8 of the size below a line's
// top and lines are one size apart.
class HalfWidthMetrics : public TextMetrics {
public:
    float Width(std::string_view text, float size) const override {
        return static_cast<float>(text.size()) * size * 0.5f;
    }
    float Ascent(float size) const override { return size * 0.8f; }
    float LineHeight(float size) const override { return size; }
};

// A 100 x 100 box with its bottom-left corner at (0, 0); 10-pixel text is 5 pixels per character.
const ScreenRect Box{{0.0f, 0.0f}, {100.0f, 100.0f}};

struct Piece {
    std::string Text;
    float X;
    float Y;
    std::string Icon{};
};

std::vector<Piece> Arrange(std::vector<TextRun> runs, TextAlignment alignment, bool wrap = true) {
    HalfWidthMetrics metrics;
    std::vector<Piece> pieces;
    for (const PlacedText& placed : TextLayout(metrics).Arrange(runs, Box, alignment, wrap)) {
        pieces.push_back({placed.Text, placed.Baseline.x, placed.Baseline.y, placed.Icon});
    }
    return pieces;
}

void ExpectPieces(const std::vector<Piece>& actual, const std::vector<Piece>& expected) {
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t index = 0; index < expected.size(); ++index) {
        EXPECT_EQ(actual[index].Text, expected[index].Text) << "piece " << index;
        EXPECT_FLOAT_EQ(actual[index].X, expected[index].X) << "piece " << index;
        EXPECT_FLOAT_EQ(actual[index].Y, expected[index].Y) << "piece " << index;
        EXPECT_EQ(actual[index].Icon, expected[index].Icon) << "piece " << index;
    }
}

TEST(TextLayout, AlignsALineInTheBox) {
    const std::vector<TextRun> text{{"abcd", glm::vec4(1.0f), 10.0f}};
    ExpectPieces(Arrange(text, TextAlignment::TopLeft), {{"abcd", 0, 92}});
    ExpectPieces(Arrange(text, TextAlignment::Center), {{"abcd", 40, 47}});
    ExpectPieces(Arrange(text, TextAlignment::BottomRight), {{"abcd", 80, 2}});
}

TEST(TextLayout, WrapsAtSpacesAndAlignsEachLineWithoutItsTrailingSpace) {
    // "aaaaaaa bbbbbbb " is 80 pixels wide; the next word would end at 115.
    const std::vector<TextRun> text{{"aaaaaaa bbbbbbb ccccccc", glm::vec4(1.0f), 10.0f}};
    ExpectPieces(Arrange(text, TextAlignment::TopRight), {{"aaaaaaa bbbbbbb ", 25, 92}, {"ccccccc", 65, 82}});
    ExpectPieces(Arrange(text, TextAlignment::TopLeft, false), {{"aaaaaaa bbbbbbb ccccccc", 0, 92}});
}

TEST(TextLayout, KeepsAWordWholeAcrossRunsAndLetsALongWordOverflow) {
    const std::string longWord(22, 'x');
    const std::vector<TextRun> text{{longWord + " ab", glm::vec4(1.0f), 10.0f},
                                    {"cd", glm::vec4(0.0f, 1.0f, 0.0f, 1.0f), 10.0f}};
    ExpectPieces(Arrange(text, TextAlignment::TopLeft),
                 {{longWord + " ", 0, 92}, {"ab", 0, 82}, {"cd", 10, 82}});
}

TEST(TextLayout, BreaksAtNewLinesAndKeepsEmptyLines) {
    const std::vector<TextRun> text{{"a\n\nb", glm::vec4(1.0f), 10.0f}};
    ExpectPieces(Arrange(text, TextAlignment::TopLeft), {{"a", 0, 92}, {"b", 0, 72}});
}

TEST(TextLayout, RunsOfDifferentSizesShareTheLinesBaseline) {
    const std::vector<TextRun> text{
        {"a", glm::vec4(1.0f), 10.0f}, {"B", glm::vec4(1.0f), 20.0f}, {"\nc", glm::vec4(1.0f), 10.0f}};
    // The first line is 20 tall with its baseline 16 below the top; the second starts below it.
    ExpectPieces(Arrange(text, TextAlignment::TopLeft), {{"a", 0, 84}, {"B", 5, 84}, {"c", 0, 72}});
}

TEST(TextLayout, PlacesAnIconAsASquareWordOfItsSize) {
    const glm::vec4 white(1.0f);
    // "x " is 10 wide, the 20-pixel icon ends at 30 and " ab" follows; the icon's size sets the line.
    const std::vector<TextRun> text{{"x ", white, 10.0f}, {"", white, 20.0f, "coin"}, {" ab", white, 10.0f}};
    ExpectPieces(Arrange(text, TextAlignment::TopLeft),
                 {{"x ", 0, 84}, {"", 10, 84, "coin"}, {" ab", 30, 84}});
    // Centred, the line is 45 wide.
    ExpectPieces(Arrange(text, TextAlignment::Top),
                 {{"x ", 27.5f, 84}, {"", 37.5f, 84, "coin"}, {" ab", 57.5f, 84}});
}

TEST(TextLayout, WrapsBeforeAnIconOnlyAfterASpace) {
    const glm::vec4 white(1.0f);
    // 18 characters reach 90; a 20-pixel icon after a space goes to the next line, one straight
    // after a word stays with it and overflows.
    const std::string word(17, 'a');
    ExpectPieces(Arrange({{word + " ", white, 10.0f}, {"", white, 20.0f, "heart"}}, TextAlignment::TopLeft),
                 {{word + " ", 0, 92}, {"", 0, 74, "heart"}});
    ExpectPieces(Arrange({{word + "a", white, 10.0f}, {"", white, 20.0f, "heart"}}, TextAlignment::TopLeft),
                 {{word + "a", 0, 84}, {"", 90, 84, "heart"}});
}

} // namespace
} // namespace roomfall

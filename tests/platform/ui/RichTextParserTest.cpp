/*
 * Feeds marked-up strings to the parser and compares the runs it returns, each with a text, a
 * colour, a size and an icon name. The parser is given a default colour and size, which hold
 * wherever no tag applies. The cases fix how tags nest and what happens to malformed ones, which
 * stay in the text as written. A separate test covers the listing of icon names, which works
 * without a parser object.
 */
#include "platform/ui/RichTextParser.h"

#include "platform/scene/CaseName.h"

#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

namespace roomfall {

// Prints a run readably when a comparison fails. It has to stand in the same namespace as TextRun,
// because argument-dependent lookup would not find it in the unnamed namespace below.
void PrintTo(const TextRun& run, std::ostream* out) {
    *out << "{\"" << run.Text << "\", (" << run.Color.r << ", " << run.Color.g << ", " << run.Color.b << ", "
         << run.Color.a << "), " << run.Size << ", icon \"" << run.Icon << "\"}";
}

namespace {

// Also the parser's default colour, so a white run in the expected lists is one outside every
// colour tag.
const glm::vec4 White(1.0f);
const glm::vec4 Green(0.0f, 1.0f, 0.0f, 1.0f);
const glm::vec4 Red(1.0f, 0.0f, 0.0f, 1.0f);
// The parser's default size; a run with another size was inside a size tag.
constexpr float BaseSize = 24.0f;

struct RichTextCase {
    std::string Name;
    std::string Text;
    // The expected runs in text order. An icon run has an empty text and names its icon in the
    // last field.
    std::vector<TextRun> Runs;
};

void PrintTo(const RichTextCase& c, std::ostream* out) {
    *out << c.Name;
}

class RichTextParsing : public ::testing::TestWithParam<RichTextCase> {};

TEST_P(RichTextParsing, SplitsTheTextIntoStyledRuns) {
    // Compares the whole lists, so text split into too many runs fails even if each piece is
    // styled correctly.
    EXPECT_EQ(RichTextParser(White, BaseSize).Parse(GetParam().Text), GetParam().Runs);
}

// Colour and size nest independently: in "<color=#FF0000><size=30>a</color>b</size>c" the colour
// ends before b while size 30 goes on to the end of b. A nested colour gives way to the outer one
// when it closes. The alpha byte 80 is hexadecimal for 128, hence 128 / 255. A rejected opening
// tag stays as text together with its closing tag. Text around an empty tagged stretch joins into
// one run, "ab", but icons are neither dropped for their empty text nor merged with a neighbour.
INSTANTIATE_TEST_SUITE_P(
    Cases, RichTextParsing,
    ::testing::Values(
        RichTextCase{"PlainText", "Level complete", {{"Level complete", White, BaseSize}}},
        RichTextCase{"EmptyText", "", {}},
        RichTextCase{"ColourTag",
                     "a <color=#00FF00>b</color> c",
                     {{"a ", White, BaseSize}, {"b", Green, BaseSize}, {" c", White, BaseSize}}},
        RichTextCase{"LowerCaseHexAndTagName", "<COLOR=#ff0000>x</Color>", {{"x", Red, BaseSize}}},
        RichTextCase{
            "ColourWithAlpha", "<color=#FF000080>x</color>", {{"x", {1, 0, 0, 128.0f / 255.0f}, BaseSize}}},
        RichTextCase{"QuotedColour", "<color=\"#00FF00\">x</color>", {{"x", Green, BaseSize}}},
        RichTextCase{"SizeTag", "<size=26>15</size>%", {{"15", White, 26}, {"%", White, BaseSize}}},
        RichTextCase{"DecimalSize", "<size=12.5>x</size>", {{"x", White, 12.5f}}},
        RichTextCase{"UpgradeHighlightNested",
                     "Damage +<color=#00FF00><size=26>15</size></color>%",
                     {{"Damage +", White, BaseSize}, {"15", Green, 26}, {"%", White, BaseSize}}},
        RichTextCase{"InnerTagEndsFirst",
                     "<size=30>a<color=#FF0000>b</color>c</size>d",
                     {{"a", White, 30}, {"b", Red, 30}, {"c", White, 30}, {"d", White, BaseSize}}},
        RichTextCase{"ClosingTagsInTheOtherOrder",
                     "<color=#FF0000><size=30>a</color>b</size>c",
                     {{"a", Red, 30}, {"b", White, 30}, {"c", White, BaseSize}}},
        RichTextCase{"SameColourNestedTwice",
                     "<color=#FF0000>a<color=#00FF00>b</color>c</color>",
                     {{"a", Red, BaseSize}, {"b", Green, BaseSize}, {"c", Red, BaseSize}}},
        RichTextCase{
            "TagLeftOpenRunsToTheEnd", "a<color=#FF0000>b", {{"a", White, BaseSize}, {"b", Red, BaseSize}}},
        RichTextCase{"UnknownTagIsText", "<b>bold</b>", {{"<b>bold</b>", White, BaseSize}}},
        RichTextCase{
            "BadColourIsText", "<color=#GG0000>x</color>", {{"<color=#GG0000>x</color>", White, BaseSize}}},
        RichTextCase{"ShortColourIsText", "<color=#F00>x", {{"<color=#F00>x", White, BaseSize}}},
        RichTextCase{"ZeroSizeIsText", "<size=0>x", {{"<size=0>x", White, BaseSize}}},
        RichTextCase{"SizeWithUnitIsText", "<size=20px>x", {{"<size=20px>x", White, BaseSize}}},
        RichTextCase{"ClosingTagWithNothingOpenIsText", "a</color>b", {{"a</color>b", White, BaseSize}}},
        RichTextCase{"UnclosedBracketIsText", "1 < 2", {{"1 < 2", White, BaseSize}}},
        RichTextCase{
            "TagAfterAStrayBracket", "<<color=#FF0000>x", {{"<", White, BaseSize}, {"x", Red, BaseSize}}},
        RichTextCase{"EmptyTaggedRunIsDropped", "a<color=#FF0000></color>b", {{"ab", White, BaseSize}}},
        RichTextCase{"LineBreaksStayInTheRun", "<size=30>a\nb</size>", {{"a\nb", White, 30}}},
        RichTextCase{"IconIsARunOfItsOwn",
                     "<icon=coin> 12",
                     {{"", White, BaseSize, "coin"}, {" 12", White, BaseSize}}},
        RichTextCase{"IconTakesTheColourAndSizeAroundIt",
                     "<color=#00FF00><size=30>x<icon=heart></size></color>",
                     {{"x", Green, 30}, {"", Green, 30, "heart"}}},
        RichTextCase{"NeighbouringIconsStaySeparate",
                     "<icon=fast><icon=fast>",
                     {{"", White, BaseSize, "fast"}, {"", White, BaseSize, "fast"}}},
        RichTextCase{"QuotedIconName", "<icon=\"bolt\">", {{"", White, BaseSize, "bolt"}}},
        RichTextCase{"UnknownIconIsText", "a<icon=sword>b", {{"a<icon=sword>b", White, BaseSize}}},
        RichTextCase{"IconWithoutANameIsText", "<icon=>", {{"<icon=>", White, BaseSize}}}),
    CaseName{});

// Lists "sword" too, although Parse leaves that tag as text, so a caller can find names that have
// no icon. Tag names match in either case and quotes are removed, as in Parse. The result holds
// string views and not copies; the literal passed here outlives them.
TEST(RichTextParserIconNames, NamesEveryIconTagKnownOrNot) {
    EXPECT_EQ(RichTextParser::IconNames("<icon=coin> 3 <color=#FF0000><icon=sword></color> <ICON=\"fire\">"),
              (std::vector<std::string_view>{"coin", "sword", "fire"}));
    // Other tags and a lone bracket give an empty list, not an error.
    EXPECT_TRUE(RichTextParser::IconNames("!! <b> 1 < 2").empty());
}

} // namespace
} // namespace roomfall

/*
 * Checks how styled runs are broken into lines and placed in a box. Most tests call LayoutText
 * with a made-up measurer whose widths can be added up by hand, so the expected positions are
 * exact. The last one uses a real Text component and its font, and so compares measurements with
 * one another instead of fixed widths. Lay is the shared shortcut: it parses the markup, fills in
 * the settings and runs the layout in a box 200 high.
 */
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextLayout.h"
#include "tests/engine/ui/UiTestSupport.h"
#include "tests/support/TestHost.h"

namespace engine {
namespace {

// Every character is `size` wide and lines are `size` tall: easy sums, bold twice as wide.
class GridMeasurer final : public ITextMeasurer {
public:
    // A character is a tenth of the size wide, so "bold" at size 10 takes 4 units, or 8 in bold.
    // The count is in bytes, so the sums hold for ASCII text only.
    float Width(std::string_view text, int size, bool bold) const override {
        return static_cast<float>(text.size()) * static_cast<float>(size) * (bold ? 2.0f : 1.0f) / 10.0f;
    }
    // Line height differs from ascent on purpose in the numbers: size 10 gives 15 and 10, so
    // mixing the two up shows in the results.
    float LineHeight(int size, bool) const override { return static_cast<float>(size) * 1.5f; }
    float Ascent(int size, bool) const override { return static_cast<float>(size); }
};

// Joins the segments of a line, so the wrapping cases can ignore where a style change splits it.
std::vector<std::string> LineTexts(const TextLayoutResult& result) {
    std::vector<std::string> lines;
    for (const TextLine& line : result.lines) {
        std::string text;
        for (const PlacedSegment& segment : line.segments) text += segment.text;
        lines.push_back(text);
    }
    return lines;
}

TextLayoutResult Lay(const std::string& text, float width, TextAnchor alignment = TextAnchor::UpperLeft,
                     bool wrap = true) {
    TextLayoutSettings settings;
    settings.width = width;
    settings.height = 200.0f;
    settings.fontSize = 10;  // one unit per character
    settings.alignment = alignment;
    settings.wrap = wrap;
    return LayoutText(ParseRichText(text), settings, GridMeasurer());
}

TEST(TextLayout, WrapsAtSpacesBreaksLongWordsAndHonoursNewlines) {
    struct Case {
        const char* text;
        float width;
        std::vector<std::string> lines;
    };
    // A line may fill the width exactly: "world foo" is 9 and fits in 10, while "hello world" is
    // 11 and does not. Spaces at a break vanish, but leading ones stay. A word too long for a line
    // starts on a fresh one before it is cut, so "ab" stands alone. In the last row 8 for the bold
    // word plus 5 makes 13, over the limit of 9.
    const std::vector<Case> cases = {
        {"hello world foo", 10, {"hello", "world foo"}},
        {"hello world foo", 100, {"hello world foo"}},
        {"abcdefghijkl", 5, {"abcde", "fghij", "kl"}},
        {"ab abcdefgh", 5, {"ab", "abcde", "fgh"}},
        {"one\ntwo three", 20, {"one", "two three"}},
        {"a\n\nb", 20, {"a", "", "b"}},
        {"  indented", 20, {"  indented"}},
        {"wrapped   spaces vanish", 9, {"wrapped", "spaces", "vanish"}},
        {"bold text", 9, {"bold text"}},
        {"<b>bold</b> text", 9, {"bold", "text"}},  // bold is twice as wide: no longer fits
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.text);
        EXPECT_EQ(LineTexts(Lay(test.text, test.width)), test.lines);
    }
}

TEST(TextLayout, AlignmentPlacesLinesInTheBoxAndTheBlockKeepsItsOwnSize) {
    TextLayoutResult centred = Lay("ab\nabcd", 10, TextAnchor::MiddleCenter);
    ASSERT_EQ(centred.lines.size(), 2u);
    // The block is as wide as its longest line, not the box. Lines are centred in the box on their
    // own: (10 − 2) / 2 = 4 and (10 − 4) / 2 = 3.
    EXPECT_FLOAT_EQ(centred.width, 4.0f);
    EXPECT_FLOAT_EQ(centred.height, 30.0f);  // two lines of 15
    EXPECT_FLOAT_EQ(centred.lines[0].x, 4.0f);
    EXPECT_FLOAT_EQ(centred.lines[1].x, 3.0f);
    EXPECT_FLOAT_EQ(centred.lines[0].top, 85.0f);  // (200 − 30) / 2

    TextLayoutResult lowerRight = Lay("abc", 10, TextAnchor::LowerRight);
    // The line ends at the right and bottom edges: 10 − 3 = 7 and 200 − 15 = 185.
    EXPECT_FLOAT_EQ(lowerRight.lines[0].x, 7.0f);
    EXPECT_FLOAT_EQ(lowerRight.lines[0].top, 185.0f);

    TextLayoutResult overflow = Lay("hello world foo", 10, TextAnchor::UpperLeft, false);
    EXPECT_EQ(overflow.lines.size(), 1u);
    // Without wrapping the line keeps its full 15 units, though the box is only 10 wide.
    EXPECT_FLOAT_EQ(overflow.width, 15.0f);
}

TEST(TextLayout, LinesPastTheBoxAreCutWhenTruncatingButTheFirstAlwaysShows) {
    TextLayoutSettings settings;
    settings.width = 100;
    settings.height = 20;  // room for one 15-tall line
    settings.fontSize = 10;
    settings.truncate = true;
    EXPECT_EQ(LayoutText(ParseRichText("a\nb\nc"), settings, GridMeasurer()).lines.size(), 1u);
    // Not even one line fits now, yet the first is kept.
    settings.height = 5;
    EXPECT_EQ(LayoutText(ParseRichText("a\nb"), settings, GridMeasurer()).lines.size(), 1u);
    settings.truncate = false;
    EXPECT_EQ(LayoutText(ParseRichText("a\nb\nc"), settings, GridMeasurer()).lines.size(), 3u);
}

TEST(TextLayout, SizeTagsMakeTallerLinesAndSegmentsKeepTheirStyles) {
    TextLayoutResult result = Lay("a<size=20>B</size>c", 100);
    ASSERT_EQ(result.lines.size(), 1u);
    const TextLine& line = result.lines[0];
    ASSERT_EQ(line.segments.size(), 3u);
    EXPECT_EQ(line.segments[1].size, 20);
    // "a" takes 1 unit and the size 20 "B" takes 2, so the segments start at 0, 1 and 3. The
    // tallest segment sets the height and ascent of the whole line.
    EXPECT_FLOAT_EQ(line.segments[1].x, 1.0f);
    EXPECT_FLOAT_EQ(line.segments[2].x, 3.0f);
    EXPECT_FLOAT_EQ(line.height, 30.0f);
    EXPECT_FLOAT_EQ(line.ascent, 20.0f);
}

TEST(TextLayout, ARealTextWrapsToItsWidthAndReportsItsPreferredSize) {
    testing::TestHost host;
    GameObject& canvas = host.CreateCanvas("Canvas").Owner();
    GameObject& node = canvas.CreateChild("label");
    testing::PlaceAt(node, {0, 0}, {200, 300});
    Text& text = node.AddComponent<Text>();
    text.SetFontSize(24);
    text.SetText("The quick brown fox jumps over the lazy dog");
    float oneLine = text.PreferredWidth();
    // The node is 200 wide, so a preferred width above 300 shows that it is measured without
    // wrapping.
    EXPECT_GT(oneLine, 300.0f);
    const TextLayoutResult& wrapped = text.LayoutIn({200, 300});
    EXPECT_GE(wrapped.lines.size(), 2u);
    for (const TextLine& line : wrapped.lines) EXPECT_LE(line.width, 200.0f);
    float lineHeight = wrapped.lines[0].height;
    EXPECT_GT(lineHeight, 24.0f);
    // The preferred height does follow wrapping, at the node's own width of 200, which is why it
    // matches the layout made for that size.
    EXPECT_FLOAT_EQ(text.PreferredHeight(), lineHeight * static_cast<float>(wrapped.lines.size()));

    text.SetHorizontalOverflow(Text::HorizontalWrapMode::Overflow);
    // With overflow on, the same text needs a single line, and its preferred width must not
    // change.
    EXPECT_FLOAT_EQ(text.PreferredHeight(), lineHeight);
    EXPECT_FLOAT_EQ(text.PreferredWidth(), oneLine);
    text.SetText("<b>The quick brown fox jumps over the lazy dog</b>");
    EXPECT_GT(text.PreferredWidth(), oneLine);  // the bold face is wider
}

}  // namespace
}  // namespace engine

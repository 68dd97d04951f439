/*
 * Checks how ParseRichText splits a marked-up string into runs of text that share one style. A
 * table pairs inputs with the exact runs expected, and small helpers build the styles so that the
 * rows stay short. Unset colour and size stay empty in a style, which sets "no tag given" apart
 * from a chosen value.
 */
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "engine/ui/RichText.h"

namespace engine {
namespace {

TextStyle Plain() {
    return {};
}
TextStyle Bold() {
    return {true, std::nullopt, std::nullopt};
}
// The fields are bold, colour, size in that order. The hex text must be valid, or the expected
// style would carry no colour.
TextStyle Colored(const char* hex, bool bold = false, std::optional<int> size = std::nullopt) {
    return {bold, Color::FromHex(hex), size};
}
TextStyle Sized(int size) {
    return {false, std::nullopt, size};
}

struct RichTextCase {
    const char* input;
    std::vector<TextRun> expected;
};

TEST(RichText, StringsBecomeStyledRuns) {
    // A closer restores the style that held before its tag: in the row with two short colours, "c"
    // is red again after the green "b", and "d" is plain. A tag whose value is refused, such as
    // five hex digits or size 0, stays in the text whole, brackets included. Empty input gives no
    // runs at all, not one empty run.
    const std::vector<RichTextCase> cases = {
        {"plain", {{"plain", Plain()}}},
        {"", {}},
        {"a <b>bold</b> word", {{"a ", Plain()}, {"bold", Bold()}, {" word", Plain()}}},
        {"<color=#FF0000>red</color>", {{"red", Colored("#FF0000")}}},
        {"<color=#FF000080>half</color>", {{"half", Colored("#FF000080")}}},
        {"<color=\"#00FF00\">quoted</color>", {{"quoted", Colored("#00FF00")}}},
        {"<#0000FF>short</color> form", {{"short", Colored("#0000FF")}, {" form", Plain()}}},
        {"<size=40>big</size>", {{"big", Sized(40)}}},
        // nested: inner tags stack on the outer ones and unwind in order
        {"<b>x<color=#FF0000>y<size=30>z</size></color></b>w",
         {{"x", Bold()},
          {"y", Colored("#FF0000", true)},
          {"z", Colored("#FF0000", true, 30)},
          {"w", Plain()}}},
        {"<#FF0000>a<#00FF00>b</color>c</color>d",
         {{"a", Colored("#FF0000")}, {"b", Colored("#00FF00")}, {"c", Colored("#FF0000")}, {"d", Plain()}}},
        // unclosed tags last to the end
        {"<b>never closed", {{"never closed", Bold()}}},
        {"x<size=20>y<b>z", {{"x", Plain()}, {"y", Sized(20)}, {"z", {true, std::nullopt, 20}}}},
        // a '<' that forms no tag stays text
        {"1 < 2", {{"1 < 2", Plain()}}},
        {"a<b", {{"a<b", Plain()}}},
        {"<<b>x</b>", {{"<", Plain()}, {"x", Bold()}}},
        {"<i>not ours</i>", {{"<i>not ours</i>", Plain()}}},
        {"<color=red>x</color>", {{"<color=red>x</color>", Plain()}}},
        {"<#12345>x", {{"<#12345>x", Plain()}}},
        {"<size=abc>x", {{"<size=abc>x", Plain()}}},
        {"<size=0>x", {{"<size=0>x", Plain()}}},
        // a closer with nothing open stays text
        {"</b>x", {{"</b>x", Plain()}}},
        {"<b>x</b></b>", {{"x", Bold()}, {"</b>", Plain()}}},
        {"<>", {{"<>", Plain()}}},
        // tags that change nothing visible still merge neighbours of one style
        {"a<b></b>b", {{"ab", Plain()}}},
    };
    for (const RichTextCase& test : cases) {
        SCOPED_TRACE(test.input);
        // Whole lists are compared, so a wrong split fails even when the joined text and the
        // styles agree.
        EXPECT_EQ(ParseRichText(test.input), test.expected);
    }
}

}  // namespace
}  // namespace engine

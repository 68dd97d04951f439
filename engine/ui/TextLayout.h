#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/RichText.h"
#include "engine/ui/TextAnchor.h"

namespace engine {

/// How text is measured: widths and vertical metrics of one line at a size, in layout units.
class ITextMeasurer {
public:
    virtual ~ITextMeasurer() = default;
    virtual float Width(std::string_view utf8, int size, bool bold) const = 0;
    /// Distance between baselines of consecutive lines.
    virtual float LineHeight(int size, bool bold) const = 0;
    /// Height above the baseline.
    virtual float Ascent(int size, bool bold) const = 0;
};

/// What shapes a block of text.
struct TextLayoutSettings {
    float width = 0.0f;   // box size; ignored for wrapping when `wrap` is off
    float height = 0.0f;  // box size; lines past it are dropped when `truncate` is on
    int fontSize = 14;    // for runs that set no size
    bool bold = false;    // for the whole text
    float lineSpacing = 1.0f;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;
    bool truncate = false;
};

/// A stretch of one line in one style, placed relative to the line's left edge.
struct PlacedSegment {
    std::string text;
    TextStyle style;
    int size = 0;
    bool bold = false;
    float x = 0.0f;
    float width = 0.0f;
    float ascent = 0.0f;
};

/// One line: its segments, its box, and where it sits in the text box (top-left origin, y down).
struct TextLine {
    std::vector<PlacedSegment> segments;
    float x = 0.0f;
    float top = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
    float ascent = 0.0f;  // the line's baseline is at top + ascent
};

/// The laid-out block: lines placed by alignment inside the box; `width`/`height` the size the text
/// itself takes (its preferred size when unwrapped).
struct TextLayoutResult {
    std::vector<TextLine> lines;
    float width = 0.0f;
    float height = 0.0f;
};

/// Breaks runs into lines (at spaces when wrapping; a word longer than the line at characters; always
/// at '\n'), then aligns them. Pure function over the measurer.
TextLayoutResult LayoutText(const std::vector<TextRun>& runs, const TextLayoutSettings& settings,
                            const ITextMeasurer& measurer);

}  // namespace engine

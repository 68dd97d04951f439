#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Color.h"

namespace engine {

/// The style a stretch of rich text asks for; unset members fall back to the Text's own settings.
struct TextStyle {
    bool bold = false;
    std::optional<Color> color;
    std::optional<int> size;
    bool operator==(const TextStyle&) const = default;
};

/// A stretch of text with one style.
struct TextRun {
    std::string text;
    TextStyle style;
    bool operator==(const TextRun&) const = default;
};

/// Splits rich text into styled runs. Tags: <b> </b>, <color=#RRGGBB[AA]> (quotes allowed),
/// <#RRGGBB[AA]> and </color>, <size=N> </size>. Tags nest; one left open lasts to the end. A '<' that
/// does not begin a valid tag, and a closer with nothing open, stay as text. Adjacent runs of the same
/// style are merged; no empty runs. Pure function.
std::vector<TextRun> ParseRichText(std::string_view text);

}  // namespace engine

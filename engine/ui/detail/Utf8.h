#pragma once

#include <cstddef>
#include <string_view>

namespace engine::detail {

/// Byte length of the UTF-8 sequence starting with `lead` (1 for stray continuation bytes, so walks
/// over malformed text still advance).
constexpr std::size_t Utf8SequenceLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    if ((lead & 0xE0) == 0xC0) return 2;
    if ((lead & 0xF0) == 0xE0) return 3;
    if ((lead & 0xF8) == 0xF0) return 4;
    return 1;
}

/// The byte offset after the code point at `offset`, clamped to the text's end.
constexpr std::size_t Utf8Next(std::string_view text, std::size_t offset) {
    if (offset >= text.size()) return text.size();
    std::size_t next = offset + Utf8SequenceLength(static_cast<unsigned char>(text[offset]));
    return next > text.size() ? text.size() : next;
}

/// The byte offset of the code point before `offset` (0 at the start).
constexpr std::size_t Utf8Previous(std::string_view text, std::size_t offset) {
    if (offset == 0) return 0;
    if (offset > text.size()) offset = text.size();
    std::size_t previous = offset - 1;
    while (previous > 0 && (static_cast<unsigned char>(text[previous]) & 0xC0) == 0x80) --previous;
    return previous;
}

/// Number of code points.
constexpr std::size_t Utf8Length(std::string_view text) {
    std::size_t count = 0;
    for (std::size_t i = 0; i < text.size(); i = Utf8Next(text, i)) ++count;
    return count;
}

}  // namespace engine::detail

/*
 * Checks the text in one pass: each lead byte sets the sequence length and the range its second
 * byte may take, and one bad or missing byte fails the whole text. Empty text passes.
 */
#include "protocol/detail/Utf8.h"

#include <cstddef>

namespace protocol::detail {

bool IsUtf8(std::string_view text) {
    std::size_t index = 0;
    while (index < text.size()) {
        auto lead = static_cast<unsigned char>(text[index]);
        if (lead < 0x80) {
            ++index;
            continue;
        }
        // Allowed range of the second byte per lead byte (Unicode table 3-7); later bytes are 80..BF.
        std::size_t length = 0;
        unsigned char low = 0x80, high = 0xbf;
        if (lead >= 0xc2 && lead <= 0xdf) {
            length = 2;
        } else if (lead >= 0xe0 && lead <= 0xef) {
            length = 3;
            // E0 80 80 would be an overlong form, so after E0 the second byte starts at A0.
            if (lead == 0xe0) low = 0xa0;
            if (lead == 0xed) high = 0x9f;
        } else if (lead >= 0xf0 && lead <= 0xf4) {
            length = 4;
            if (lead == 0xf0) low = 0x90;
            if (lead == 0xf4) high = 0x8f;
        } else {
            return false;
        }
        // Keeps the loop below from reading past the end when the text stops inside a character.
        if (text.size() - index < length) return false;
        for (std::size_t offset = 1; offset < length; ++offset) {
            auto next = static_cast<unsigned char>(text[index + offset]);
            if (next < low || next > high) return false;
            low = 0x80;
            high = 0xbf;
        }
        index += length;
    }
    return true;
}

}  // namespace protocol::detail

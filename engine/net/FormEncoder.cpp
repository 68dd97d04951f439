/*
 * Turns form fields into URL-encoded text. EncodeForm and EncodeFormComponent share
 * AppendComponent, which works byte by byte, so a multi-byte UTF-8 character becomes several
 * escapes.
 */
#include "engine/net/FormEncoder.h"

namespace engine {
namespace {

bool IsKept(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '*' ||
           c == '-' || c == '.' || c == '_';
}

void AppendComponent(std::string& out, std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    for (char ch : text) {
        // Byte 0xC3 must become 195, not a negative char, or the shift below would index outside
        // kHex; it comes out as "%C3".
        auto c = static_cast<unsigned char>(ch);
        if (IsKept(c)) {
            out += ch;
        } else if (c == ' ') {
            out += '+';
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 0x0F];
        }
    }
}

}  // namespace

std::string EncodeFormComponent(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    AppendComponent(out, text);
    return out;
}

std::string EncodeForm(const FormFields& fields) {
    std::string out;
    for (const auto& [name, value] : fields) {
        // Each pair writes at least '=', so empty text here means the first field, even when its
        // name and value are empty.
        if (!out.empty()) out += '&';
        AppendComponent(out, name);
        out += '=';
        AppendComponent(out, value);
    }
    return out;
}

}  // namespace engine

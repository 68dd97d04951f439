/*
 * Appends the number and string tokens of JsonTextWriter to m_Text. m_Comma links the calls: a
 * finished value sets it, and Separate writes the comma before the next one. Numbers get both
 * steps from Put; String appends in pieces, so it calls Separate first and sets m_Comma last.
 */
#include "protocol/detail/JsonText.h"

#include <array>
#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>

#include "protocol/ProtocolError.h"
#include "protocol/detail/Utf8.h"

namespace protocol::detail {

void JsonTextWriter::Signed(std::int64_t value) {
    // The longest value, -9223372036854775808, takes 20 characters, so to_chars cannot run out of
    // room and `error` needs no check.
    std::array<char, 24> buffer{};
    auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    Put(std::string_view(buffer.data(), static_cast<std::size_t>(end - buffer.data())));
}

void JsonTextWriter::Unsigned(std::uint64_t value) {
    std::array<char, 24> buffer{};
    auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    Put(std::string_view(buffer.data(), static_cast<std::size_t>(end - buffer.data())));
}

void JsonTextWriter::Double(double value) {
    // JSON has no infinity or NaN, and nlohmann's to_chars requires a finite value.
    if (!std::isfinite(value)) return Null();
    // nlohmann's own number writer, so the text is the one its dump gives ("1.0", "1e+21").
    std::array<char, 64> buffer{};
    char* end = nlohmann::detail::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    Put(std::string_view(buffer.data(), static_cast<std::size_t>(end - buffer.data())));
}

void JsonTextWriter::String(std::string_view value) {
    // Checked before anything is appended, so a throw leaves the text and the comma state as they
    // were.
    if (!IsUtf8(value)) throw ProtocolError("cannot write JSON text: a string is not UTF-8");
    Separate();
    m_Text += '"';
    std::size_t plain = 0;  // start of the run of bytes that need no escape
    for (std::size_t i = 0; i < value.size(); ++i) {
        const auto byte = static_cast<unsigned char>(value[i]);
        // Bytes from 0x80 up pass unescaped, which keeps multi-byte characters whole.
        if (byte >= 0x20 && byte != '"' && byte != '\\') continue;
        // Copies the pending run before its escape: for a"b this appends a, then \" follows, and
        // the b waits for the append after the loop.
        m_Text.append(value, plain, i - plain);
        plain = i + 1;
        switch (byte) {
            case '"':
                m_Text += "\\\"";
                break;
            case '\\':
                m_Text += "\\\\";
                break;
            case '\b':
                m_Text += "\\b";
                break;
            case '\t':
                m_Text += "\\t";
                break;
            case '\n':
                m_Text += "\\n";
                break;
            case '\f':
                m_Text += "\\f";
                break;
            case '\r':
                m_Text += "\\r";
                break;
            default: {
                constexpr char kHex[] = "0123456789abcdef";
                const char escape[] = {'\\', 'u', '0', '0', kHex[byte >> 4], kHex[byte & 0xF]};
                m_Text.append(escape, sizeof escape);
            }
        }
    }
    m_Text.append(value, plain, value.size() - plain);
    m_Text += '"';
    m_Comma = true;
}

}  // namespace protocol::detail

/*
 * Turns a form-encoded body into an ordered list of decoded name and value pairs, and looks fields
 * up in it. The body is cut at '&' and '=' before anything is decoded, so an escaped %26 or %3D
 * stays part of the text. One bad field refuses the whole body, so a caller never sees a partial
 * list.
 */
#include "server/core/FormBody.h"

#include <optional>

#include "protocol/detail/Utf8.h"

namespace tindra::server {
namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::optional<std::string> Decode(std::string_view text) {
    std::string decoded;
    decoded.reserve(text.size());
    for (std::size_t index = 0; index < text.size(); ++index) {
        char c = text[index];
        if (c == '+') {
            decoded += ' ';
        } else if (c == '%') {
            // Both hex digits must lie inside the text: "%4" has size 2, and 0 + 2 >= 2 refuses it
            // before text[index + 2] is read.
            if (index + 2 >= text.size()) return std::nullopt;
            int high = HexDigit(text[index + 1]);
            int low = HexDigit(text[index + 2]);
            if (high < 0 || low < 0) return std::nullopt;
            // For "%2B" this is 2 * 16 + 11 = 43, a literal '+' that is not turned into a space.
            decoded += static_cast<char>(high * 16 + low);
            index += 2;
        } else {
            decoded += c;
        }
    }
    return decoded;
}

}  // namespace

std::variant<protocol::FormFields, FormBodyError> ParseFormBody(std::string_view body) {
    protocol::FormFields fields;
    std::size_t start = 0;
    while (start < body.size()) {
        std::size_t end = body.find('&', start);
        if (end == std::string_view::npos) end = body.size();
        std::string_view pair = body.substr(start, end - start);
        // Moves on before the checks below, so that `continue` cannot loop on the same pair.
        start = end + 1;
        if (pair.empty()) continue;
        std::size_t equals = pair.find('=');
        std::optional<std::string> name = Decode(pair.substr(0, equals));
        // Without '=' the whole pair is the name and the value is empty: "a" reads like "a=".
        std::optional<std::string> value =
            Decode(equals == std::string_view::npos ? std::string_view{} : pair.substr(equals + 1));
        if (!name || !value) return FormBodyError{"broken percent escape"};
        if (name->empty()) return FormBodyError{"field without a name"};
        if (!protocol::detail::IsUtf8(*name) || !protocol::detail::IsUtf8(*value)) {
            return FormBodyError{"field text is not UTF-8"};
        }
        fields.emplace_back(std::move(*name), std::move(*value));
    }
    return fields;
}

// The pointer leads into `fields`, so it is valid only while that list lives unchanged.
const std::string* FindField(const protocol::FormFields& fields, std::string_view name) {
    for (const auto& [key, value] : fields) {
        if (key == name) return &value;
    }
    return nullptr;
}

}  // namespace tindra::server

/*
 * Reads form text as JSON values, returning nothing instead of throwing when the text does not fit
 * its kind. ReadField finds the text with FindFormText, ReadFormValue picks the kind from the
 * field's C++ type, and ReadValue then checks the value against that type's range.
 * FormTextExpected words the problem line for text refused here.
 */
#include "protocol/detail/FormText.h"

#include <charconv>
#include <cstdint>

namespace protocol::detail {

namespace {

using Json = nlohmann::ordered_json;

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// from_chars takes no '+', blanks or hexadecimal; the whole text has to be the number.
template <class Number, class... Format>
std::optional<Json> ParseWhole(std::string_view text, Format... format) {
    Number number{};
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number, format...);
    // from_chars stops at the first character it cannot use: "12a" reads as 12 with `end` at the
    // 'a', and comparing `end` refuses it.
    if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return Json(number);
}

}  // namespace

std::optional<Json> FormTextJson(std::string_view text, FormTextKind kind) {
    switch (kind) {
        case FormTextKind::Boolean:
            if (text == "true") return Json(true);
            if (text == "false") return Json(false);
            return std::nullopt;
        case FormTextKind::Integer:
            // Only a minus sign selects the signed parse, so values up to 18446744073709551615
            // still fit.
            if (!text.empty() && text.front() == '-') return ParseWhole<std::int64_t>(text);
            return ParseWhole<std::uint64_t>(text);
        case FormTextKind::Number: {
            // from_chars would also take "inf", "nan" and ".5"; a plain number starts with a digit.
            std::string_view digits = text.substr(!text.empty() && text.front() == '-' ? 1 : 0);
            if (digits.empty() || !IsDigit(digits.front())) return std::nullopt;
            return ParseWhole<double>(text, std::chars_format::general);
        }
        case FormTextKind::JsonText: {
            // The `false` turns a parse error into a discarded value instead of an exception.
            // Other JSON such as "5" passes here even for a list; ReadValue refuses it by type.
            Json json = Json::parse(text, nullptr, false);
            if (json.is_discarded()) return std::nullopt;
            return json;
        }
    }
    return std::nullopt;
}

std::string_view FormTextExpected(FormTextKind kind) {
    switch (kind) {
        case FormTextKind::Boolean:
            return "true or false";
        case FormTextKind::Integer:
            return "decimal integer";
        case FormTextKind::Number:
            return "decimal number";
        case FormTextKind::JsonText:
            return "JSON text";
    }
    return "text";
}

// The result points into `form` and is valid only while the form is unchanged.
const std::string* FindFormText(const FormFields& form, std::string_view name) {
    for (const auto& [fieldName, text] : form) {
        if (fieldName == name) return &text;
    }
    return nullptr;
}

}  // namespace protocol::detail

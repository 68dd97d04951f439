#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "protocol/FormFields.h"

// The text of a received form field, read as the JSON value it stands for by the kind of the field it
// fills; the value then goes through the same reader as JSON, so ranges and problem lines are the same.

namespace protocol::detail {

/// How the text of a non-string field is read.
enum class FormTextKind {
    Boolean,   ///< "true" or "false"
    Integer,   ///< whole decimal digits, an optional leading '-'
    Number,    ///< a decimal number: digits with an optional '-', fraction and exponent ("0.5", "1e-07")
    JsonText,  ///< the JSON text of a list or record
};

/// The value `text` stands for as a field of `kind`; nothing when the text is not of that kind (an integer
/// beyond 64 bits and a number beyond double's range included).
std::optional<nlohmann::ordered_json> FormTextJson(std::string_view text, FormTextKind kind);

/// What a field of `kind` takes, for problem lines: "decimal integer", ...
std::string_view FormTextExpected(FormTextKind kind);

/// The value of the first field named `name`; null when there is none.
const std::string* FindFormText(const FormFields& form, std::string_view name);

}  // namespace protocol::detail

#pragma once

#include <string>
#include <string_view>
#include <variant>

#include "protocol/FormFields.h"

namespace tindra::server {

/// Why a request body is not a readable form.
struct FormBodyError {
    std::string reason;
};

/// The fields of an application/x-www-form-urlencoded body, in the order sent: '&' separates fields, the
/// first '=' separates name and value, '+' is a space and %XX a byte. Refused (with the reason) when a
/// percent escape is broken, a field has no name or a decoded name or value is not UTF-8. An empty body
/// has no fields. Pure.
std::variant<protocol::FormFields, FormBodyError> ParseFormBody(std::string_view body);

/// The value of the first field named `name`, or null.
const std::string* FindField(const protocol::FormFields& fields, std::string_view name);

}  // namespace tindra::server

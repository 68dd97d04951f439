#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

/// Form fields in the order they are sent: (name, value), both UTF-8 text. Names may repeat.
using FormFields = std::vector<std::pair<std::string, std::string>>;

/// The application/x-www-form-urlencoded body of `fields`: "name=value" pairs joined by '&', each byte
/// outside A-Z a-z 0-9 and "*-._" percent-encoded (upper-case hex), space written as '+'. Pure.
std::string EncodeForm(const FormFields& fields);

/// One name or value encoded as in EncodeForm.
std::string EncodeFormComponent(std::string_view text);

}  // namespace engine

#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace protocol {

/// Text of one request parameter, the same for the digest and the form field: a string as it is; an
/// integer in decimal; a real number as its JSON text (shortest digits, so a float field gives its own
/// text: 1.5, 12.01, and 2.0 for a whole value); true/false for a bool; "" for null; a list or record as
/// JSON text indented by two spaces, one element per line, lines joined by "\n".
/// Throws ProtocolError when a string inside a list or record is not UTF-8.
std::string ValueText(const nlohmann::ordered_json& value);

}  // namespace protocol

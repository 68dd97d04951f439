#pragma once

#include <string>
#include <string_view>

// Signed answers travel as the envelope's JSON text in standard Base64 with its characters reversed.
// Both functions are pure and safe to call from any thread.

namespace protocol {

/// The JSON text of an answer body: `text` reversed, decoded as standard Base64 (padded, no line breaks,
/// nothing outside the alphabet), and checked to be UTF-8. Empty text decodes to empty text. Anything else
/// throws ProtocolError; the answer is then unusable and nothing has changed.
std::string DncodeServerResponse(std::string_view text);

/// The answer body for the JSON text `json` (UTF-8): standard Base64 with '=' padding, reversed.
std::string EncodeServerResponse(std::string_view json);

}  // namespace protocol

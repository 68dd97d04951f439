#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

// What of an exchange may reach the log files, which outlive the session and are readable by other
// programs: never an access token. Text is logged only after it parsed and every "token" value in it was
// replaced; text that does not parse cannot be searched safely and is logged by its size and hash alone.

namespace tindra::detail {

/// The URL-encoded form of `parameters` and `digest` as sent, minus the top-level "token" field, with
/// every "token" value inside list or record fields replaced by "<hidden>".
std::string LoggableForm(const nlohmann::ordered_json& parameters, std::string_view digest);

/// The decoded answer text as compact JSON with every "token" value replaced by "<hidden>"; when it does
/// not parse, "<N bytes, md5 XXXXXXXX>" with the first 8 digits of its MD5.
std::string LoggableAnswer(std::string_view text);

/// "<N bytes, md5 XXXXXXXX>" of any text.
std::string SizeAndHash(std::string_view text);

}  // namespace tindra::detail

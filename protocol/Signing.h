#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "protocol/FormFields.h"

// Request signing: the client sends its parameters as form fields plus "digest", the MD5 of the values in
// name order followed by a salt that client and server share. The salt is a setting, passed in by callers.
// All functions are pure and safe to call from any thread.

namespace protocol {

/// MD5 of the bytes of `input`, as 32 lower-case hexadecimal digits.
std::string GetMd5Hash(std::string_view input);

/// The digest of a request: the ValueText of every parameter, in byte order of the names, run together,
/// then `salt`, through GetMd5Hash. `parameters` is a JSON object (null counts as empty); any other value
/// throws ProtocolError, as does a list or record parameter holding text that is not UTF-8.
std::string CreateToken(const nlohmann::ordered_json& parameters, std::string_view salt);

/// One form field per parameter in the object's own order, value = ValueText, then "digest" last.
/// Throws ProtocolError as CreateToken does.
FormFields CreateForm(const nlohmann::ordered_json& parameters, std::string_view digest);

/// The digest a received form should carry: every field but "digest", in byte order of the names (fields
/// of one name in the order received), values run together, then `salt`, through GetMd5Hash. A form that
/// CreateForm built from parameters gives back CreateToken of those parameters.
std::string DigestOfForm(const FormFields& fields, std::string_view salt);

}  // namespace protocol

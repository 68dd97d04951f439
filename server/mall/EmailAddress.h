#pragma once

#include <string_view>

namespace tindra::server {

/// True for a plausible e-mail address to pay to: at most 254 characters, one '@'; a local part of 1-64
/// printable ASCII characters without spaces, quotes, brackets, commas, colons or semicolons and without a
/// leading, trailing or doubled dot; a domain of at least two dot-separated labels of letters, digits and
/// inner hyphens (1-63 each), the last one at least two letters. Quoted local parts, address literals and
/// international names are refused: payment services do not take them either. Pure.
bool IsPlausibleEmail(std::string_view address);

}  // namespace tindra::server

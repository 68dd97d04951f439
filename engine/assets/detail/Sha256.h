#pragma once

#include <string>
#include <string_view>

namespace engine::detail {

/// The SHA-256 digest of `bytes` as 64 lower-case hex digits (FIPS 180-4). Checks downloads against the
/// catalogue; any thread.
std::string Sha256Hex(std::string_view bytes);

}  // namespace engine::detail

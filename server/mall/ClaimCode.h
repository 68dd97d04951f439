#pragma once

#include <string>

namespace tindra::server {

/// A new gift card claim code, "XXXX-XXXX-XXXX-XXXX" of letters and digits without look-alikes, from the
/// system's cryptographic source: a claim code is worth money to whoever reads it. Throws
/// std::runtime_error when the source fails.
std::string NewClaimCode();

}  // namespace tindra::server

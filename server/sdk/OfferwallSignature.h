#pragma once

#include <string>
#include <string_view>

namespace tindra::server {

/// The signature of an offer wall postback: HMAC-SHA256 keyed by the offer wall secret over
/// account "\n" offer_id "\n" coins (the fields' texts as sent), as 64 lower-case hex digits. Pure.
std::string OfferwallSignature(std::string_view secret, std::string_view account, std::string_view offerId,
                               std::string_view coins);

/// True when `signature` (hex digits, either case) is the signature of those fields; compared in constant
/// time, so a caller cannot find the right one digit by digit. Pure.
bool VerifyOfferwallSignature(std::string_view secret, std::string_view account, std::string_view offerId,
                              std::string_view coins, std::string_view signature);

}  // namespace tindra::server

#pragma once

#include <string>
#include <string_view>

#include "client/sdk/simulated/SimulatedOffer.h"
#include "engine/async/Task.h"

namespace tindra {

/// The account an offer wall credits: the player's login account (the stored Facebook id when bound,
/// else the device id). Never the access token. Main thread (key/value store).
std::string OfferwallAccount();

/// HMAC-SHA256 keyed by `secret` over account "\n" offerId "\n" coins, as 64 lower-case hex digits; what
/// the game server checks on a postback. Pure, any thread.
std::string SignOfferwallPostback(std::string_view secret, std::string_view account, std::string_view offerId,
                                  std::string_view coins);

/// The offer wall's server-to-server postback for a completed offer: POST SERVER_URL +
/// "/v1/offerwall/postback" with the form fields account, offer_id, coins, signature. Logs the outcome (never
/// the secret); with no secret configured it logs an error and sends nothing. Main thread; owns its
/// arguments.
engine::Task<void> SendOfferwallPostbackAsync(std::string secret, std::string account, SimulatedOffer offer);

}  // namespace tindra

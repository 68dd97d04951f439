#pragma once

#include <optional>

#include "server/account/StartBalance.h"
#include "server/core/EndpointRegistry.h"

namespace tindra::server {

class InfoContributors;

/// /v1/user/login: finds or creates the account named by account + account_type; a fresh token. A new
/// account is credited `newAccountBalance` when set (ledger reason "test.start").
void AddLoginEndpoint(EndpointRegistry& endpoints, std::optional<StartBalance> newAccountBalance = {});
/// /v1/info: records user_type and country, answers user_info and every contributor's part.
void AddInfoEndpoint(EndpointRegistry& endpoints, const InfoContributors& contributors);
/// /v1/user/bind: binds a Facebook id to the caller, or code 1001 with both accounts when it is taken.
void AddBindEndpoint(EndpointRegistry& endpoints);
/// /v1/user/feedback: stores the text, at most kFeedbackMaxCharacters.
void AddFeedbackEndpoint(EndpointRegistry& endpoints);
/// /v1/test/user/delete: deletes the caller's own account, only when `allowed`.
void AddTestDeleteEndpoint(EndpointRegistry& endpoints, bool allowed);

/// The longest feedback stored, in characters (Unicode code points).
inline constexpr std::size_t kFeedbackMaxCharacters = 2000;

}  // namespace tindra::server

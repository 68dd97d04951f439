#pragma once

#include <span>

#include "client/net/LoginProtocol.h"

namespace tindra::server {

/// One value of the cash multiplier: what the client's reel shows (the show weights, sent in
/// cash_times_info) and how likely the server picks it.
struct CashTimesEntry {
    LoginProtocol::CashTimeInfo shown;
    double pickWeight = 0;
};

/// The multiplier table, in the order the client's reel runs through it.
std::span<const CashTimesEntry> CashTimesTable();

/// The table as /v1/info sends it.
LoginProtocol::CashTimesList CashTimesInfo();

}  // namespace tindra::server

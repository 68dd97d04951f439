#include "server/rewards/CashTimesTable.h"

namespace tindra::server {
namespace {

// Low multipliers are the usual pick; every value but the last of each show list can start the reel
// (the client never draws the last one of a list).
const CashTimesEntry kTable[] = {
    {{1.5f, 1, 0, 1}, 40}, {{2.0f, 1, 1, 1}, 30}, {{3.0f, 1, 1, 1}, 15},
    {{5.0f, 0, 1, 1}, 10}, {{10.0f, 1, 1, 0}, 5},
};

}  // namespace

std::span<const CashTimesEntry> CashTimesTable() {
    return kTable;
}

LoginProtocol::CashTimesList CashTimesInfo() {
    LoginProtocol::CashTimesList list;
    for (const CashTimesEntry& entry : kTable) list.times_list.push_back(entry.shown);
    return list;
}

}  // namespace tindra::server

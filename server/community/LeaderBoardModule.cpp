/*
 * Answers the daily leaderboard by summing positive ledger credits on each request. Answer derives
 * the day from the request's time and fills three parts from it: yesterday's winner, today's top
 * rows and the caller's own standing. The list gets its order from SQL, while the caller's rank is
 * counted separately, so that it is known even below the last listed row.
 */
#include "server/community/LeaderBoardModule.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <stdexcept>

#include "client/community/LeaderBoardProtocol.h"
#include "protocol/ServerResponse.h"
#include "server/account/AccountStore.h"
#include "server/core/ModuleHost.h"
#include "server/core/ServerClock.h"

namespace tindra::server {
namespace {

// Earnings of one day per account. Ties go to whoever reached the sum first (the earlier last credit), then
// to the older account, so the order is total and stable.
constexpr const char* kBoard =
    "SELECT e.account_id, e.earned, a.name, a.avatar FROM"
    " (SELECT account_id, SUM(coins_delta) AS earned, MAX(time) AS last FROM ledger"
    "  WHERE time >= ? AND time < ? AND coins_delta > 0 GROUP BY account_id) e"
    " JOIN accounts a ON a.id = e.account_id"
    " ORDER BY e.earned DESC, e.last ASC, e.account_id ASC LIMIT ?";
// With no credits SUM and MAX are NULL, which COALESCE turns into 0. An aggregate without GROUP BY
// gives exactly one row, so Self can dereference the result.
constexpr const char* kOwnEarnings =
    "SELECT COALESCE(SUM(coins_delta), 0), COALESCE(MAX(time), 0) FROM ledger"
    " WHERE account_id = ? AND time >= ? AND time < ? AND coins_delta > 0";
// Must mirror the ORDER BY of kBoard, or a player's own rank contradicts the list. For account 7
// with 300 earned, last at time 50, another 300 reached at 40 counts as ahead, as does account 3
// at 50, but not one at 60.
constexpr const char* kAhead =
    "SELECT COUNT(*) FROM"
    " (SELECT account_id, SUM(coins_delta) AS earned, MAX(time) AS last FROM ledger"
    "  WHERE time >= ? AND time < ? AND coins_delta > 0 GROUP BY account_id) ahead"
    " WHERE earned > ? OR (earned = ? AND (last < ? OR (last = ? AND account_id < ?)))";

// Caps only the upper end, which is enough for sums of positive credits and for counts.
std::int32_t Clamp32(std::int64_t value) {
    return static_cast<std::int32_t>(std::min<std::int64_t>(value, INT32_MAX));
}

// The day is half-open: a credit at exactly midnight belongs to the new day alone.
std::vector<LeaderBoardRankInfo> Board(Transaction& tx, std::int64_t dayStart, std::size_t rows) {
    std::vector<LeaderBoardRankInfo> board;
    for (const SqlRow& row : tx.Query(kBoard, {dayStart, dayStart + kSecondsPerDay, rows})) {
        board.push_back({row.Text(2), row.Text(3), Clamp32(row.Int(1)),
                         static_cast<std::int32_t>(LeaderBoardJackpotType::None)});
    }
    return board;
}

LeaderBoardSelfInfo Self(Transaction& tx, std::int64_t accountId, std::int64_t dayStart) {
    std::optional<AccountRecord> account = LoadAccount(tx, accountId);
    if (!account) throw std::runtime_error("token names a missing account");
    std::int64_t dayEnd = dayStart + kSecondsPerDay;
    SqlRow own = *tx.QueryOne(kOwnEarnings, {accountId, dayStart, dayEnd});
    std::int64_t earned = own.Int(0);
    // Stays 0 without credits; earned is then 0 too, so each earner counts as ahead and the rank
    // is their number plus one.
    std::int64_t last = own.Int(1);
    // Someone who earned nothing ranks after every earner.
    std::int64_t ahead =
        tx.QueryOne(kAhead, {dayStart, dayEnd, earned, earned, last, last, accountId})->Int(0);
    return {account->name, account->avatar, Clamp32(earned), Clamp32(ahead + 1)};
}

LeaderBoardResponse Answer(RequestContext& context) {
    std::int64_t today = StartOfDay(context.now);
    LeaderBoardResponse board;
    board.draw_time = static_cast<std::int32_t>(NextMidnight(context.now));
    // One row is enough for the winner; without earners yesterday, winner_info keeps its default.
    std::vector<LeaderBoardRankInfo> yesterday = Board(context.tx, today - kSecondsPerDay, 1);
    if (!yesterday.empty()) board.winner_info = {yesterday.front().name, yesterday.front().avatar};
    board.rank_infos = Board(context.tx, today, kLeaderBoardRows);
    board.self_info = Self(context.tx, context.accountId, today);
    return board;
}

}  // namespace

LeaderBoardModule::LeaderBoardModule(ModuleHost& host) {
    // The board sums one day of the ledger; without this it would read the whole ledger.
    host.Migrations().Add("leaderboard", 1, {"CREATE INDEX leaderboard_ledger_by_time ON ledger(time)"});
    host.Endpoints().Add<protocol::EmptyResponse, LeaderBoardResponse>(
        "/v1/rank/coin", TokenRule::Required, StoreAccess::ReadsFirst,
        [](RequestContext& context, const protocol::EmptyResponse&) {
            return Reply<LeaderBoardResponse>::Ok(Answer(context));
        });
}

}  // namespace tindra::server

#include "server/raffle/RaffleDraws.h"

#include <algorithm>
#include <stdexcept>
#include <utility>
#include <vector>

#include "server/account/Ledger.h"
#include "server/core/ServerRandom.h"
#include "server/raffle/RaffleRules.h"

namespace tindra::server {
namespace {

/// The account holding ticket number `pick` (1-based) when the entries' tickets are laid end to end.
std::int64_t TicketHolder(const std::vector<SqlRow>& entries, std::int64_t pick) {
    for (const SqlRow& entry : entries) {
        pick -= entry.Int(1);
        if (pick <= 0) return entry.Int(0);
    }
    throw std::logic_error("raffle ticket pick beyond the tickets");
}

void SettleDraw(Transaction& tx, ServerRandom& random, const RaffleKind& kind, std::int64_t drawTime,
                std::int64_t now) {
    std::vector<SqlRow> entries = tx.Query(
        "SELECT account_id, count FROM raffle_entries WHERE type = ? AND draw_time = ? AND count > 0"
        " ORDER BY account_id",
        {kind.type, drawTime});
    std::int64_t tickets = 0;
    for (const SqlRow& entry : entries) tickets += entry.Int(1);
    std::int64_t winner = TicketHolder(entries, random.Int(1, tickets));
    // The name and avatar are kept with the result, so it still reads after the winner changes them.
    auto account = tx.QueryOne("SELECT name, avatar FROM accounts WHERE id = ?", {winner});
    if (!account) throw std::logic_error("raffle entry of a missing account");
    tx.Execute(
        "INSERT INTO raffle_draws (type, draw_time, winner_id, winner_name, winner_avatar, prize_cents, "
        "tickets)"
        " VALUES (?, ?, ?, ?, ?, ?, ?)",
        {kind.type, drawTime, winner, account->Text(0), account->Text(1), kind.prizeCents, tickets});
    if (!Credit(tx, winner, 0, kind.prizeCents, "raffle.win", now)) {
        throw std::logic_error("raffle prize refused by the ledger");
    }
}

}  // namespace

void SettleRaffleDraws(Transaction& tx, ServerRandom& random, std::int64_t now) {
    // Every call settles all that is due, in time order, so a raffle's settled draws end at its latest
    // result: only entries after it can be due, found through the (type, draw_time) index rather than by
    // scanning every entry ever made (this runs on every info request).
    std::vector<std::pair<std::int64_t, const RaffleKind*>> due;
    for (const RaffleKind& kind : kRaffles) {
        std::vector<SqlRow> times = tx.Query(
            "SELECT DISTINCT draw_time FROM raffle_entries WHERE type = ? AND count > 0 AND draw_time <= ?"
            " AND draw_time > COALESCE((SELECT MAX(draw_time) FROM raffle_draws WHERE type = ?), -1)"
            " ORDER BY draw_time",
            {kind.type, now, kind.type});
        for (const SqlRow& time : times) due.emplace_back(time.Int(0), &kind);
    }
    // Earliest first, the hourly before the daily of the same moment: the order of the random draws.
    std::sort(due.begin(), due.end(), [](const auto& a, const auto& b) {
        return a.first != b.first ? a.first < b.first : a.second->type < b.second->type;
    });
    for (const auto& [drawTime, kind] : due) SettleDraw(tx, random, *kind, drawTime, now);
}

std::optional<RaffleWinnerRewardInfo> DrawResult(Transaction& tx, std::int32_t type, std::int64_t drawTime,
                                                 std::int64_t viewerId) {
    auto row = tx.QueryOne(
        "SELECT winner_id, prize_cents, winner_name, winner_avatar FROM raffle_draws"
        " WHERE type = ? AND draw_time = ?",
        {type, drawTime});
    if (!row) return std::nullopt;
    bool self = !row->IsNull(0) && row->Int(0) == viewerId;
    return RaffleWinnerRewardInfo{type, self ? 1 : 0, static_cast<std::int32_t>(row->Int(1) / 100),
                                  row->Text(2), row->Text(3)};
}

std::optional<std::int64_t> UnseenDraw(Transaction& tx, std::int64_t accountId, std::int32_t type) {
    auto row = tx.QueryOne(
        "SELECT MIN(e.draw_time) FROM raffle_entries e JOIN raffle_draws d"
        " ON d.type = e.type AND d.draw_time = e.draw_time"
        " WHERE e.account_id = ? AND e.type = ? AND e.seen = 0 AND e.count > 0",
        {accountId, type});
    if (!row || row->IsNull(0)) return std::nullopt;
    return row->Int(0);
}

void MarkSeen(Transaction& tx, std::int64_t accountId, std::int32_t type, std::int64_t drawTime) {
    tx.Execute("UPDATE raffle_entries SET seen = 1 WHERE account_id = ? AND type = ? AND draw_time = ?",
               {accountId, type, drawTime});
}

std::vector<RaffleWinnerRewardInfo> TakeUnseenResults(Transaction& tx, std::int64_t accountId) {
    std::vector<RaffleWinnerRewardInfo> results;
    for (const SqlRow& row : tx.Query("SELECT e.type, e.draw_time FROM raffle_entries e JOIN raffle_draws d"
                                      " ON d.type = e.type AND d.draw_time = e.draw_time"
                                      " WHERE e.account_id = ? AND e.seen = 0 AND e.count > 0"
                                      " ORDER BY e.draw_time, e.type",
                                      {accountId})) {
        auto type = static_cast<std::int32_t>(row.Int(0));
        if (auto result = DrawResult(tx, type, row.Int(1), accountId)) results.push_back(*result);
        MarkSeen(tx, accountId, type, row.Int(1));
    }
    return results;
}

}  // namespace tindra::server

/*
 * Keeps lotto tickets and draws in the database and works out issues from the clock. An issue has
 * no row of its own: its draw time identifies it in both tables. Tickets start unrevealed;
 * UnrevealedIssue finds the oldest drawn issue still waiting, ShownIssue falls back from it to the
 * open one, and UserLottoInfo reports on that choice. Everything runs in the caller's transaction,
 * and `now` and draw times are in seconds.
 */
#include "server/lotto/LottoIssues.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "server/account/Cash.h"
#include "server/core/ServerClock.h"
#include "server/core/ServerRandom.h"
#include "server/lotto/LottoRules.h"
#include "server/lotto/LottoTicket.h"

namespace tindra::server {

std::int64_t OpenIssueDrawTime(std::int64_t now) {
    return NextMidnight(now);
}

// The closing second itself counts as closed: for a draw at 86400, 85799 still takes tickets and
// 85800 does not.
bool IssueClosed(std::int64_t drawTime, std::int64_t now) {
    return now >= drawTime - kLottoCloseSeconds;
}

std::string IssueLabel(std::int64_t drawTime) {
    using namespace std::chrono;
    // Rounds down to the UTC day, so a midnight draw gets the date of the day it begins, not of
    // the day its tickets were sold.
    year_month_day date{floor<days>(sys_seconds{seconds{drawTime}})};
    char text[16];
    std::snprintf(text, sizeof(text), "%04d%02u%02u", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()));
    return text;
}

std::vector<std::string> TicketsIn(Transaction& tx, std::int64_t accountId, std::int64_t drawTime) {
    std::vector<std::string> tickets;
    for (const SqlRow& row :
         tx.Query("SELECT numbers FROM lotto_tickets WHERE account_id = ? AND draw_time = ?"
                  " ORDER BY id",
                  {accountId, drawTime})) {
        tickets.push_back(row.Text(0));
    }
    return tickets;
}

void StoreTicket(Transaction& tx, std::int64_t accountId, std::int64_t drawTime, const std::string& text) {
    tx.Execute("INSERT INTO lotto_tickets (account_id, draw_time, numbers) VALUES (?, ?, ?)",
               {accountId, drawTime, text});
}

std::optional<std::int64_t> UnrevealedIssue(Transaction& tx, std::int64_t accountId, std::int64_t now) {
    auto row = tx.QueryOne(
        "SELECT MIN(draw_time) FROM lotto_tickets WHERE account_id = ? AND draw_time <= ? AND revealed = 0",
        {accountId, now});
    // MIN over no matching tickets still gives a row, holding NULL, so a missing row and a NULL
    // both mean nothing is waiting.
    if (!row || row->IsNull(0)) return std::nullopt;
    return row->Int(0);
}

// Flips all the account's tickets in the issue together, which lets UnrevealedIssue move on to the
// next drawn issue.
void MarkRevealed(Transaction& tx, std::int64_t accountId, std::int64_t drawTime) {
    tx.Execute("UPDATE lotto_tickets SET revealed = 1 WHERE account_id = ? AND draw_time = ?",
               {accountId, drawTime});
}

std::int64_t ShownIssue(Transaction& tx, std::int64_t accountId, std::int64_t now) {
    return UnrevealedIssue(tx, accountId, now).value_or(OpenIssueDrawTime(now));
}

// Does not look at the clock: a call before the draw time would fix the numbers early, so callers
// must pass an issue already drawn.
std::vector<std::int32_t> IssueNumbers(Transaction& tx, ServerRandom& random, std::int64_t drawTime) {
    if (auto row = tx.QueryOne("SELECT numbers FROM lotto_draws WHERE draw_time = ?", {drawTime})) {
        return ParseTicketText(row->Text(0));
    }
    std::vector<std::int32_t> numbers;
    // A repeated number is thrown away and drawn again; with 59 values for five places the loop
    // has plenty left to find.
    while (numbers.size() < kLottoNormalCount) {
        auto number = static_cast<std::int32_t>(random.Int(0, kLottoNormalMax));
        if (std::find(numbers.begin(), numbers.end(), number) == numbers.end()) numbers.push_back(number);
    }
    // Sorting comes before the lucky number is added, because TicketScore expects that one last.
    std::sort(numbers.begin(), numbers.end());
    numbers.push_back(static_cast<std::int32_t>(random.Int(0, kLottoLuckyMax)));
    tx.Execute("INSERT INTO lotto_draws (draw_time, numbers) VALUES (?, ?)", {drawTime, TicketText(numbers)});
    return numbers;
}

LottoWinnerNextInfo IssueInfo(Transaction& tx, std::int64_t accountId, std::int64_t drawTime) {
    return LottoWinnerNextInfo{IssueLabel(drawTime), static_cast<std::int32_t>(drawTime),
                               static_cast<std::int32_t>(kLottoJackpotDollars),
                               TicketsIn(tx, accountId, drawTime)};
}

LottoInfo UserLottoInfo(Transaction& tx, std::int64_t accountId, std::int64_t now) {
    std::int64_t drawTime = ShownIssue(tx, accountId, now);
    LottoInfo info{IssueLabel(drawTime),
                   drawTime,
                   kLottoJackpotDollars,
                   {},
                   LottoConfigInfo{kLottoMaxTickets, kLottoCloseSeconds},
                   TicketsIn(tx, accountId, drawTime)};
    for (const LottoPrize& prize : kLottoPrizes) {
        // Cash rows hold cents and go out as dollars, so 10000 becomes 100; token rows such as
        // 1000 go out unchanged.
        float reward = prize.kind == 1 ? CashDollars(prize.amount) : static_cast<float>(prize.amount);
        info.reward_rules.push_back({prize.level, prize.score, reward, prize.kind, std::string(prize.rate)});
    }
    return info;
}

}  // namespace tindra::server

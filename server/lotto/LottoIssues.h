#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "client/lotto/LottoProtocol.h"
#include "server/core/storage/Transaction.h"

namespace tindra::server {

class ServerRandom;

/// The draw time of the issue that takes tickets at `now`: the next midnight UTC. It stops taking them
/// kLottoCloseSeconds before that.
std::int64_t OpenIssueDrawTime(std::int64_t now);
/// True once the issue drawn at `drawTime` takes no more tickets.
bool IssueClosed(std::int64_t drawTime, std::int64_t now);
/// The issue's label, its draw date: "20250101" for the draw at midnight starting 1 January 2025.
std::string IssueLabel(std::int64_t drawTime);

/// The caller's tickets in the issue, in the order bought, as wire text.
std::vector<std::string> TicketsIn(Transaction& tx, std::int64_t accountId, std::int64_t drawTime);
void StoreTicket(Transaction& tx, std::int64_t accountId, std::int64_t drawTime, const std::string& text);
/// The earliest issue drawn by `now` in which the caller holds tickets not yet revealed.
std::optional<std::int64_t> UnrevealedIssue(Transaction& tx, std::int64_t accountId, std::int64_t now);
void MarkRevealed(Transaction& tx, std::int64_t accountId, std::int64_t drawTime);
/// The issue the caller is shown: an unrevealed drawn one first, else the open one.
std::int64_t ShownIssue(Transaction& tx, std::int64_t accountId, std::int64_t now);

/// The six numbers drawn for the issue (five normal ones ascending, then the lucky one). The first call
/// after the draw time draws them from `random` and stores them; every later call reads them, so all
/// players see one draw.
std::vector<std::int32_t> IssueNumbers(Transaction& tx, ServerRandom& random, std::int64_t drawTime);

/// The issue with the caller's tickets, as answers carry it.
LottoWinnerNextInfo IssueInfo(Transaction& tx, std::int64_t accountId, std::int64_t drawTime);
/// The caller's shown issue with the prize table and limits, as the user information carries it.
LottoInfo UserLottoInfo(Transaction& tx, std::int64_t accountId, std::int64_t now);

}  // namespace tindra::server

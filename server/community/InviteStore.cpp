/*
 * Creates, finds and decodes the rows of invite_state, and holds two rules that need no database:
 * how a typed code is normalized and how long entry stays open. Both lookups share one column list
 * and one decoder. FindInviteByCode compares the text as given, so player input goes through
 * NormalizeInviteCode first.
 */
#include "server/community/InviteStore.h"

#include <algorithm>
#include <stdexcept>

#include "server/core/ServerClock.h"
#include "server/core/ServerRandom.h"

namespace tindra::server {
namespace {

constexpr const char* kSelect =
    "SELECT account_id, code, invited_by, entered_at IS NOT NULL, invite_count, claimed_count FROM "
    "invite_state";

// Reads by position, so the indexes must follow the column order of kSelect.
InviteState FromRow(const SqlRow& row) {
    InviteState state;
    state.accountId = row.Int(0);
    state.code = row.Text(1);
    if (!row.IsNull(2)) state.invitedBy = row.Int(2);
    state.entered = row.Int(3) != 0;
    state.inviteCount = static_cast<std::int32_t>(row.Int(4));
    state.claimedCount = static_cast<std::int32_t>(row.Int(5));
    return state;
}

std::string DrawCode(ServerRandom& random) {
    std::string code;
    // The last valid index, 31 for the 32 letters.
    auto last = static_cast<std::int64_t>(kInviteCodeAlphabet.size()) - 1;
    for (std::size_t i = 0; i < kInviteCodeLength; ++i) {
        code += kInviteCodeAlphabet[static_cast<std::size_t>(random.Int(0, last))];
    }
    return code;
}

}  // namespace

InviteState EnsureInviteState(Transaction& tx, std::int64_t accountId, ServerRandom& random) {
    if (auto row = tx.QueryOne(std::string(kSelect) + " WHERE account_id = ?", {accountId}))
        return FromRow(*row);
    // 32^8 codes: a clash is rare, and then the next draw is taken.
    for (int attempt = 0; attempt < 16; ++attempt) {
        std::string code = DrawCode(random);
        if (FindInviteByCode(tx, code)) continue;
        // The returned state is written out by hand, not read back, so its empty values must match
        // the table's defaults for the columns left out here.
        tx.Execute("INSERT INTO invite_state (account_id, code) VALUES (?, ?)", {accountId, code});
        return InviteState{accountId, code, std::nullopt, false, 0, 0};
    }
    throw std::runtime_error("no free invitation code found");
}

std::optional<InviteState> FindInviteByCode(Transaction& tx, std::string_view code) {
    auto row = tx.QueryOne(std::string(kSelect) + " WHERE code = ?", {code});
    if (!row) return std::nullopt;
    return FromRow(*row);
}

std::string NormalizeInviteCode(std::string_view typed) {
    constexpr std::string_view kSpace = " \t\r\n";
    std::size_t begin = typed.find_first_not_of(kSpace);
    if (begin == std::string_view::npos) return {};
    // For " ab2 " begin is 1 and the last kept index 3, so 3 characters stay.
    std::string code(typed.substr(begin, typed.find_last_not_of(kSpace) - begin + 1));
    std::transform(code.begin(), code.end(), code.begin(),
                   [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; });
    return code;
}

std::int32_t InviteDaysLeft(std::int64_t firstLoginTime, std::int64_t now) {
    std::int64_t left = firstLoginTime + kInviteEntryDays * kSecondsPerDay - now;
    if (left <= 0) return 0;
    // Rounds up, so a single remaining second still counts as 1 day, and 0 appears only once the
    // window has closed.
    return static_cast<std::int32_t>((left + kSecondsPerDay - 1) / kSecondsPerDay);
}

}  // namespace tindra::server

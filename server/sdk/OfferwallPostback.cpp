/*
 * Turns an offer wall's form POST into one waiting credit row. The checks run in order: secret
 * configured, form readable, fields present and well formed, signature right; only then is a
 * transaction opened. So a 404 for an unknown account goes only to a correctly signed call, and a
 * refused body never reaches storage.
 */
#include "server/sdk/OfferwallPostback.h"

#include <charconv>
#include <optional>
#include <variant>

#include "server/account/AccountStore.h"
#include "server/account/Ledger.h"
#include "server/core/FormBody.h"
#include "server/core/storage/ConflictRetry.h"
#include "server/core/storage/IStorage.h"
#include "server/sdk/OfferwallSignature.h"

namespace tindra::server {
namespace {

HttpReply Text(int status, std::string body) {
    return HttpReply{status, std::move(body), "text/plain"};
}

std::optional<std::int64_t> ReadCoins(std::string_view text) {
    std::int64_t coins = 0;
    // Ten digits at most can't overflow 64 bits, so the from_chars result needs no check. Digits
    // only also rules out signs and spaces: "+5" is refused, "0000000005" reads as 5, and
    // "9999999999" passes here but fails the range test below.
    if (text.empty() || text.size() > 10 || text.find_first_not_of("0123456789") != std::string_view::npos) {
        return std::nullopt;
    }
    std::from_chars(text.data(), text.data() + text.size(), coins);
    if (coins < 1 || coins > kMaxCoins) return std::nullopt;
    return coins;
}

// The account the offer wall knows the player by: what the client logs in with.
std::optional<std::int64_t> FindPlayer(Transaction& tx, std::string_view account) {
    // The order matters: a Facebook match wins, and the device account is tried only when there is
    // none.
    for (std::int32_t type : {kFacebookAccount, kDeviceAccount}) {
        if (auto found = FindAccount(tx, account, type)) return found->id;
    }
    return std::nullopt;
}

}  // namespace

HttpReply OfferwallPostback::Handle(IStorage& storage, std::int64_t now, std::string_view body) const {
    if (m_Secret.empty()) return Text(403, "the offer wall postback is off");
    auto parsed = ParseFormBody(body);
    if (auto* error = std::get_if<FormBodyError>(&parsed))
        return Text(400, "malformed form: " + error->reason);
    const protocol::FormFields& fields = std::get<protocol::FormFields>(parsed);
    const std::string* account = FindField(fields, "account");
    const std::string* offerId = FindField(fields, "offer_id");
    const std::string* coinsText = FindField(fields, "coins");
    const std::string* signature = FindField(fields, "signature");
    if (!account || !offerId || !coinsText || !signature) {
        return Text(400, "account, offer_id, coins and signature are needed");
    }
    // A line break would let one signed message be split into fields differently.
    if (account->empty() || offerId->empty() || offerId->size() > kMaxOfferIdBytes ||
        account->find('\n') != std::string::npos || offerId->find('\n') != std::string::npos) {
        return Text(400, "account or offer_id is empty, too long or has a line break");
    }
    std::optional<std::int64_t> coins = ReadCoins(*coinsText);
    if (!coins) return Text(400, "coins must be a whole number from 1 to 2147483647");
    // Signs the coins text as received, not the parsed number: "007" has to be signed as "007",
    // not "7".
    if (!VerifyOfferwallSignature(m_Secret, *account, *offerId, *coinsText, *signature)) {
        return Text(403, "wrong signature");
    }

    // The body may run again after a conflict, so each run begins its own transaction and only
    // reads what it captures.
    return RetryOnConflict([&] {
        std::unique_ptr<Transaction> tx = storage.Begin();
        std::optional<std::int64_t> player = FindPlayer(*tx, *account);
        if (!player) return Text(404, "no such account");
        // A repeated offer inserts no row, so `added` is 0 and the first credit's coins stand,
        // even if the repeat names another amount.
        std::int64_t added = tx->Execute(
            "INSERT INTO offerwall_credits (account_id, offer_id, coins, time) VALUES (?, ?, ?, ?)"
            " ON CONFLICT (account_id, offer_id) DO NOTHING",
            {*player, *offerId, *coins, now});
        // Committed before the reply is built, so a 200 means that the credit is stored.
        tx->Commit();
        return Text(200, added == 1 ? "credited" : "already credited");
    });
}

}  // namespace tindra::server

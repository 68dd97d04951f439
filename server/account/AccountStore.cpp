/*
 * Maps rows of the accounts table to AccountRecord and back. Both lookups share one column list
 * and one row reader, and every function works inside the caller's transaction, so the caller
 * decides when changes are committed. Balances are read here but not changed.
 */
#include "server/account/AccountStore.h"

#include "server/account/Cash.h"

namespace tindra::server {
namespace {

// ReadAccount picks columns by position, so a change in this order must be made there too. The
// trailing space lets a WHERE clause follow directly.
constexpr std::string_view kColumns =
    "SELECT id, device_account, facebook_id, device_id, name, avatar, coins, cash_cents, first_login_time,"
    " user_type, country FROM accounts ";

// Keeps NULL apart from an empty string: NULL means the account has no such login.
std::optional<std::string> OptionalText(const SqlRow& row, std::size_t column) {
    if (row.IsNull(column)) return std::nullopt;
    return row.Text(column);
}

// Passes "no row" through as an empty result, so the lookups need no check of their own.
std::optional<AccountRecord> ReadAccount(const std::optional<SqlRow>& row) {
    if (!row) return std::nullopt;
    AccountRecord account;
    account.id = row->Int(0);
    account.deviceAccount = OptionalText(*row, 1);
    account.facebookId = OptionalText(*row, 2);
    account.deviceId = row->Text(3);
    account.name = row->Text(4);
    account.avatar = row->Text(5);
    account.coins = row->Int(6);
    account.cashCents = row->Int(7);
    account.firstLoginTime = row->Int(8);
    account.userType = static_cast<std::int32_t>(row->Int(9));
    account.country = row->Text(10);
    return account;
}

}  // namespace

std::optional<AccountRecord> LoadAccount(Transaction& tx, std::int64_t id) {
    static const std::string sql = std::string(kColumns) + "WHERE id = ?";
    return ReadAccount(tx.QueryOne(sql, {id}));
}

std::optional<AccountRecord> FindAccount(Transaction& tx, std::string_view account,
                                         std::int32_t accountType) {
    static const std::string byDevice = std::string(kColumns) + "WHERE device_account = ?";
    static const std::string byFacebook = std::string(kColumns) + "WHERE facebook_id = ?";
    // Type 1 searches by Facebook id; every other value falls back to the device account.
    return ReadAccount(tx.QueryOne(accountType == kFacebookAccount ? byFacebook : byDevice, {account}));
}

// Fills just one of the two login columns and leaves the other NULL, by the same type rule as
// FindAccount, so the next login with the same values finds this row. Balances, user type and
// country take their table defaults.
std::int64_t CreateAccount(Transaction& tx, const LoginProtocol::LoginRequest& login, std::int64_t now) {
    bool facebook = login.account_type == kFacebookAccount;
    tx.Execute(
        "INSERT INTO accounts (device_account, facebook_id, device_id, name, avatar, first_login_time)"
        " VALUES (?, ?, ?, ?, ?, ?)",
        {facebook ? SqlValue() : SqlValue(login.account), facebook ? SqlValue(login.account) : SqlValue(),
         login.device_id, login.name, login.avatar, now});
    return tx.LastInsertId();
}

void BindFacebook(Transaction& tx, std::int64_t id, std::string_view facebookId, std::string_view name,
                  std::string_view avatar) {
    // The unique facebook_id column makes this fail when another account holds the id, so callers
    // check the owner first.
    tx.Execute("UPDATE accounts SET facebook_id = ?, name = ?, avatar = ? WHERE id = ?",
               {facebookId, name, avatar, id});
}

void SetUserType(Transaction& tx, std::int64_t id, std::int32_t userType, std::string_view country) {
    // Read first: most requests change nothing, and then the caller's transaction can stay a read one.
    auto stored = tx.QueryOne("SELECT user_type, country FROM accounts WHERE id = ?", {id});
    if (stored && !stored->IsNull(0) && !stored->IsNull(1) && stored->Int(0) == userType &&
        stored->Text(1) == country)
        return;
    // Also reached when no such account exists; the update then matches no row.
    tx.Execute("UPDATE accounts SET user_type = ?, country = ? WHERE id = ?", {userType, country, id});
}

void DeleteAccount(Transaction& tx, std::int64_t id) {
    tx.Execute("DELETE FROM accounts WHERE id = ?", {id});
}

// Cash leaves the store's whole cents here: 1201 becomes 12.01.
LoginProtocol::AccountInfo ToAccountInfo(const AccountRecord& account) {
    return {account.name, account.avatar, static_cast<std::int32_t>(account.coins),
            CashDollars(account.cashCents)};
}

}  // namespace tindra::server

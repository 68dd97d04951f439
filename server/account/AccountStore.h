#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "client/net/LoginProtocol.h"
#include "server/core/storage/Transaction.h"

namespace tindra::server {

/// Account type on the wire.
inline constexpr std::int32_t kDeviceAccount = 0;
inline constexpr std::int32_t kFacebookAccount = 1;

/// One row of the accounts table.
struct AccountRecord {
    std::int64_t id = 0;
    std::optional<std::string> deviceAccount;  // the device id it logs in with, if any
    std::optional<std::string> facebookId;     // the bound Facebook id, if any
    std::string deviceId;                      // the device it was created on
    std::string name;
    std::string avatar;
    std::int64_t coins = 0;
    std::int64_t cashCents = 0;
    std::int64_t firstLoginTime = 0;
    std::int32_t userType = 0;
    std::string country;

    /// 1 once a Facebook id is bound, else 0.
    std::int32_t AccountType() const { return facebookId ? kFacebookAccount : kDeviceAccount; }
    /// True when `account` is this row's device account or its Facebook id.
    bool Owns(std::string_view account) const { return account == deviceAccount || account == facebookId; }
};

/// The account with that id, if any.
std::optional<AccountRecord> LoadAccount(Transaction& tx, std::int64_t id);
/// The account a login names: by device account for type 0, by Facebook id for type 1.
std::optional<AccountRecord> FindAccount(Transaction& tx, std::string_view account, std::int32_t accountType);
/// Creates the account a login names, with no balance; its id.
std::int64_t CreateAccount(Transaction& tx, const LoginProtocol::LoginRequest& login, std::int64_t now);
/// Binds `facebookId` to the account and takes over the Facebook name and avatar.
void BindFacebook(Transaction& tx, std::int64_t id, std::string_view facebookId, std::string_view name,
                  std::string_view avatar);
/// Records the install type and country the client reports.
void SetUserType(Transaction& tx, std::int64_t id, std::int32_t userType, std::string_view country);
/// Deletes the account and, by cascade, every row that references it.
void DeleteAccount(Transaction& tx, std::int64_t id);

/// The account's side of a binding choice.
LoginProtocol::AccountInfo ToAccountInfo(const AccountRecord& account);

}  // namespace tindra::server

#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "client/community/CheckInProtocol.h"
#include "client/lotto/LottoProtocol.h"
#include "client/raffle/RaffleProtocol.h"
#include "client/spin/WheelServerProtocol.h"
#include "protocol/JsonRecord.h"

// Wire records of the login, user information and account binding exchanges; the user information carries
// every feature's starting state. Shared with the server.

namespace tindra::LoginProtocol {

/// Logs a device or Facebook account in; the answer carries the access token.
struct LoginRequest {
    std::string account;       // the Facebook id when one is stored, else the device id
    int32_t account_type = 0;  // 1 Facebook, 0 device
    std::string device_id;
    std::string name;
    std::string avatar;
    bool operator==(const LoginRequest&) const = default;
};
TINDRA_JSON_RECORD(LoginRequest, account, account_type, device_id, name, avatar);

/// Asks for the player's information and every feature's state.
struct InfoRequest {
    int32_t user_type = 0;  // 0 organic install, 1 otherwise
    std::string country;
    bool operator==(const InfoRequest&) const = default;
};
TINDRA_JSON_RECORD(InfoRequest, user_type, country);

/// Binds the device account to a Facebook account.
struct BindAccountRequest {
    std::string account;  // the Facebook id
    int32_t account_type = 0;
    std::string name;
    std::string avatar;  // a built-in avatar number or a Base64 picture URL
    bool operator==(const BindAccountRequest&) const = default;
};
TINDRA_JSON_RECORD(BindAccountRequest, account, account_type, name, avatar);

/// The access token of a login.
struct LoginResponse {
    std::string token;
    bool operator==(const LoginResponse&) const = default;
};
TINDRA_JSON_RECORD(LoginResponse, token);

/// The player's profile and balances.
struct UserInfo {
    int32_t account_type = 0;  // 0 device, 1 Facebook
    std::string name;
    std::string avatar;
    int32_t coins = 0;
    float cash = 0;                // dollars
    int32_t first_login_time = 0;  // Unix seconds
    int32_t user_type = 0;         // 0 organic, 1 non-organic
    bool operator==(const UserInfo&) const = default;
};
TINDRA_JSON_RECORD(UserInfo, account_type, name, avatar, coins, cash, first_login_time, user_type);

/// The card supply settings that replace the configured ones at login.
struct ScratchConfig {
    int32_t daily_card_count = 0;
    float rv_card_rate = 0;
    float lucky_card_rate = 0;
    int32_t egg_card_count = 0;
    int32_t cd_card_count = 0;
    int32_t cd_duration = 0;  // seconds
    int32_t free_card_count = 0;
    bool operator==(const ScratchConfig&) const = default;
};
TINDRA_JSON_RECORD(ScratchConfig, daily_card_count, rv_card_rate, lucky_card_rate, egg_card_count,
                   cd_card_count, cd_duration, free_card_count);

/// The card supply at login.
struct ScratchInfo {
    int32_t free_count = 0;               // cards left
    int32_t is_cd = 0;                    // 1 while the supply cools down
    int32_t cd_end_time = 0;              // Unix seconds
    int32_t egg_reward = 0;               // 0: the easter egg is available
    int32_t card_expired_time = 0;        // Unix seconds
    std::optional<ScratchConfig> config;  // absent: the configured values stay
    bool operator==(const ScratchInfo&) const = default;
};
TINDRA_JSON_RECORD(ScratchInfo, free_count, is_cd, cd_end_time, egg_reward, card_expired_time, config);

/// One value of the cash multiplier table, with the weights that put it on the reel's first three cells.
struct CashTimeInfo {
    float times = 0;
    int32_t show_1_weight = 0;
    int32_t show_2_weight = 0;
    int32_t show_3_weight = 0;
    bool operator==(const CashTimeInfo&) const = default;
};
TINDRA_JSON_RECORD(CashTimeInfo, times, show_1_weight, show_2_weight, show_3_weight);

/// The cash multiplier table.
struct CashTimesList {
    std::vector<CashTimeInfo> times_list;
    bool operator==(const CashTimesList&) const = default;
};
TINDRA_JSON_RECORD(CashTimesList, times_list);

/// The user information: profile and the starting state of every feature.
struct InfoResponse {
    UserInfo user_info;
    ScratchInfo scratch_info;
    WheelInfo wheel_info;
    RaffleInfo ticket_info;
    LottoInfo lotto_info;
    CheckInInfo sign_info;
    CashTimesList cash_times_info;
    bool operator==(const InfoResponse&) const = default;
};
TINDRA_JSON_RECORD(InfoResponse, user_info, scratch_info, wheel_info, ticket_info, lotto_info, sign_info,
                   cash_times_info);

/// One side of a binding choice: an account's name and balances.
struct AccountInfo {
    std::string name;
    std::string avatar;
    int32_t current_coins = 0;
    float current_cash = 0;
    bool operator==(const AccountInfo&) const = default;
};
TINDRA_JSON_RECORD(AccountInfo, name, avatar, current_coins, current_cash);

/// The two accounts to choose between when the Facebook id is already bound elsewhere.
struct BindAccountResponse {
    AccountInfo bind_info;   // the account already bound to the Facebook id
    AccountInfo guess_info;  // the current device account
    bool operator==(const BindAccountResponse&) const = default;
};
TINDRA_JSON_RECORD(BindAccountResponse, bind_info, guess_info);

}  // namespace tindra::LoginProtocol

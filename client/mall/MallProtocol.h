#pragma once

#include <cstdint>
#include <string>

#include "protocol/JsonRecord.h"

// Wire records of the mall: catalogue, cash-out options, redemptions and their histories. The list answers
// carry arrays of these records as their data. Dollars are floats, tokens int32. Shared with the server.

namespace tindra {

/// Asks for the reward catalogue of a country.
struct MallRewardListRequest {
    std::string country;
    bool operator==(const MallRewardListRequest&) const = default;
};
TINDRA_JSON_RECORD(MallRewardListRequest, country);

/// One redeemable reward of the catalogue.
struct MallRewardInfo {
    int32_t id = 0;  // sent back as `reward_id`
    std::string name;
    float value = 0;  // face value in dollars
    int32_t price_type = 0;
    float price = 0;  // tokens
    std::string describe;
    std::string link;
    int32_t type = 0;       // 0 Amazon gift card, 1 Purlow gift card, 2 PayPal cash
    int32_t inventory = 0;  // 0 or less: out of stock
    bool operator==(const MallRewardInfo&) const = default;
};
TINDRA_JSON_RECORD(MallRewardInfo, id, name, value, price_type, price, describe, link, type, inventory);

/// Asks for the cash-out options of a country.
struct MallCashListRequest {
    std::string country;
    bool operator==(const MallCashListRequest&) const = default;
};
TINDRA_JSON_RECORD(MallCashListRequest, country);

/// One cash-out option.
struct MallCashInfo {
    std::string name;
    std::string img_link;
    float min_cash = 0;  // least balance in dollars that may be cashed out
    bool operator==(const MallCashInfo&) const = default;
};
TINDRA_JSON_RECORD(MallCashInfo, name, img_link, min_cash);

/// A PayPal cash-out, from the cash balance or of a redeemed PayPal reward.
struct MallRedeemCashRequest {
    std::string name;  // payout channel
    std::string first_name;
    std::string last_name;
    std::string email_address;
    float cash = 0;
    int32_t source = 0;             // 0 cash balance, 1 redeemed PayPal reward
    int32_t rewards_record_id = 0;  // with source 1 the redemption record's id; 0 otherwise
    bool operator==(const MallRedeemCashRequest&) const = default;
};
TINDRA_JSON_RECORD(MallRedeemCashRequest, name, first_name, last_name, email_address, cash, source,
                   rewards_record_id);

/// The balances after a cash-out.
struct MallRedeemCashResponse {
    float current_cash = 0;
    int32_t current_coins = 0;
    bool operator==(const MallRedeemCashResponse&) const = default;
};
TINDRA_JSON_RECORD(MallRedeemCashResponse, current_cash, current_coins);

/// Redeems one catalogue reward.
struct MallRewardRedeemRequest {
    int32_t reward_id = 0;
    bool operator==(const MallRewardRedeemRequest&) const = default;
};
TINDRA_JSON_RECORD(MallRewardRedeemRequest, reward_id);

/// The answer to a reward redemption.
struct MallRewardRedeemInfo {
    float current_cash = 0;
    int32_t current_coins = 0;
    int32_t inventory = 0;
    std::string reward_key;  // claim code
    bool operator==(const MallRewardRedeemInfo&) const = default;
};
TINDRA_JSON_RECORD(MallRewardRedeemInfo, current_cash, current_coins, inventory, reward_key);

/// One past reward redemption.
struct MallRewardRedeemHistoryInfo {
    int32_t id = 0;   // the `rewards_record_id` of a PayPal cash-out
    std::string key;  // a gift card's claim code
    std::string name;
    float value = 0;
    std::string link;
    int32_t type = 0;                      // as MallRewardInfo::type
    int32_t redeem_status = 0;             // gift cards: 0 under review, 1 code issued
    int32_t redeem_cash_status = 0;        // PayPal: 0 processing, 1 paid, 2 waiting for PayPal details
    std::string redeem_cash_success_date;  // display text
    bool operator==(const MallRewardRedeemHistoryInfo&) const = default;
};
TINDRA_JSON_RECORD(MallRewardRedeemHistoryInfo, id, key, name, value, link, type, redeem_status,
                   redeem_cash_status, redeem_cash_success_date);

/// One past cash-out.
struct MallCashRedeemHistoryInfo {
    std::string name;
    float cash = 0;
    int32_t redeem_cash_status = 0;  // 0 pending, anything else paid
    std::string redeem_cash_success_date;
    bool operator==(const MallCashRedeemHistoryInfo&) const = default;
};
TINDRA_JSON_RECORD(MallCashRedeemHistoryInfo, name, cash, redeem_cash_status, redeem_cash_success_date);

}  // namespace tindra

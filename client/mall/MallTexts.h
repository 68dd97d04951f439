#pragma once

#include <string>
#include <string_view>

#include "engine/render/Color.h"

// Texts, colours and number forms the mall screens share.

namespace tindra::MallTexts {

inline constexpr std::string_view kRedeem = "Redeem";
inline constexpr std::string_view kGetMoreTokens = "Get more tokens";
inline constexpr std::string_view kWinMore = "Win More";
inline constexpr std::string_view kSubmitSuccess = "Submit Success";
inline constexpr std::string_view kReviewMessage =
    "For the safety and security of the\nTindra network, we will\nreview your account and send the\ncode to "
    "you "
    "in 7 days.";
inline constexpr std::string_view kOk = "OK";
inline constexpr std::string_view kRedeemSuccessful = "Redeem Successful";
inline constexpr std::string_view kOutOfStock =
    "Sorry, this card has been redeemed,\nplease try again tomorrow.";
inline constexpr std::string_view kRedeemOtherGifts = "Redeem Other Gifts";
inline constexpr std::string_view kCashOut = "Cash Out";
inline constexpr std::string_view kCopyCodeAndUse = "Copy code and Use";
inline constexpr std::string_view kSubmitSuccessful = "Submit Successful!";
inline constexpr std::string_view kExceedAvailable = "Exceed available amount";
inline constexpr std::string_view kAtLeast = "You need to cash out at least $";

inline const engine::Color kRed{1.0f, 0.2313726f, 0.1882353f, 1.0f};
inline const engine::Color kGrey{0.6f, 0.6f, 0.6f, 1.0f};
inline const engine::Color kViolet{0.5450981f, 0.4117647f, 1.0f, 1.0f};
inline const engine::Color kPayPalValue{0.0f, 0.1882353f, 0.5294118f, 1.0f};

/// "${0}" with the dollar value in its shortest form ($5, $0.5).
std::string Dollars(float value);
/// A price in tokens as "###,###".
std::string Tokens(float price);
/// A claim code as shown: longer than 18 characters, its first 8, "…" and its last 8.
std::string ShortCode(std::string_view code);
/// General notation of at most 7 significant digits, no separators, no trailing zeros (12.5, 10).
std::string General(float value);

}  // namespace tindra::MallTexts

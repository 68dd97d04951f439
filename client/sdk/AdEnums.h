#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace tindra {

/// An ad placement. Its enumerator name is the placement string the SDK is given and names in callbacks.
enum class E_AdPlacement : std::int32_t { Inter_win = 0, Reward = 1, ISOfferWall = 2, FyberOfferWall = 3 };

/// The kind of ad; numbered like the bridge's AdType.
enum class E_AdType : std::int32_t { Rewarded = 0, Inter = 1, Baner = 2, OfferWall = 3, Unknow = 4 };

/// One SDK callback as the game sees it.
enum class E_AdState : std::int32_t {
    Ready = 0,
    Shown = 1,
    Opened = 2,
    Clicked = 3,
    Closed = 4,
    Error = 5,
    Playended = 6,
    Rewarded = 7,
    Unknown = 8
};

/// What a rewarded video unlocks; an analytics label only.
enum class E_RVSource : std::int32_t {
    unknow = 0,
    scratchCard = 1,
    spinWheel = 2,
    lotto = 3,
    raffleMore = 4,
    addCard = 5
};

/// Which reward an interstitial follows; an analytics label only.
enum class E_InterSource : std::int32_t {
    Unknown = 0,
    cardReward = 1,
    wheelReward = 2,
    lottoReward = 3,
    raffleReward = 4,
    signReward = 5,
    inviteReward = 6,
    taskReward = 7,
    offerWallReward = 8
};

/// Every placement in enumeration order (the preload order).
inline constexpr std::array<E_AdPlacement, 4> kAllAdPlacements{
    E_AdPlacement::Inter_win, E_AdPlacement::Reward, E_AdPlacement::ISOfferWall,
    E_AdPlacement::FyberOfferWall};

/// The placement's enumerator name ("Inter_win"); an out-of-range value gives "".
constexpr std::string_view ToString(E_AdPlacement placement) {
    switch (placement) {
        case E_AdPlacement::Inter_win:
            return "Inter_win";
        case E_AdPlacement::Reward:
            return "Reward";
        case E_AdPlacement::ISOfferWall:
            return "ISOfferWall";
        case E_AdPlacement::FyberOfferWall:
            return "FyberOfferWall";
    }
    return "";
}

/// The ad type's enumerator name ("Inter"); an out-of-range value gives "".
constexpr std::string_view ToString(E_AdType type) {
    switch (type) {
        case E_AdType::Rewarded:
            return "Rewarded";
        case E_AdType::Inter:
            return "Inter";
        case E_AdType::Baner:
            return "Baner";
        case E_AdType::OfferWall:
            return "OfferWall";
        case E_AdType::Unknow:
            return "Unknow";
    }
    return "";
}

/// The state's enumerator name ("Closed"); an out-of-range value gives "".
constexpr std::string_view ToString(E_AdState state) {
    constexpr std::array<std::string_view, 9> kNames{"Ready", "Shown",     "Opened",   "Clicked", "Closed",
                                                     "Error", "Playended", "Rewarded", "Unknown"};
    const auto index = static_cast<std::int32_t>(state);
    return index >= 0 && index < 9 ? kNames[static_cast<std::size_t>(index)] : std::string_view{};
}

/// The source's enumerator name ("scratchCard"), as analytics events carry it; out of range gives "".
constexpr std::string_view ToString(E_RVSource source) {
    constexpr std::array<std::string_view, 6> kNames{"unknow", "scratchCard", "spinWheel",
                                                     "lotto",  "raffleMore",  "addCard"};
    const auto index = static_cast<std::int32_t>(source);
    return index >= 0 && index < 6 ? kNames[static_cast<std::size_t>(index)] : std::string_view{};
}

/// The source's enumerator name ("cardReward"), as analytics events carry it; out of range gives "".
constexpr std::string_view ToString(E_InterSource source) {
    constexpr std::array<std::string_view, 9> kNames{"Unknown",      "cardReward",   "wheelReward",
                                                     "lottoReward",  "raffleReward", "signReward",
                                                     "inviteReward", "taskReward",   "offerWallReward"};
    const auto index = static_cast<std::int32_t>(source);
    return index >= 0 && index < 9 ? kNames[static_cast<std::size_t>(index)] : std::string_view{};
}

/// Helpers over the placements.
struct SdkBrennUtils {
    /// The placement's ad type: Inter_win → Inter, Reward → Rewarded, the two offer walls → OfferWall; any
    /// other value counts as Rewarded.
    static constexpr E_AdType GetADType(E_AdPlacement placement) {
        switch (placement) {
            case E_AdPlacement::Inter_win:
                return E_AdType::Inter;
            case E_AdPlacement::ISOfferWall:
            case E_AdPlacement::FyberOfferWall:
                return E_AdType::OfferWall;
            case E_AdPlacement::Reward:
                break;
        }
        return E_AdType::Rewarded;
    }
};

}  // namespace tindra

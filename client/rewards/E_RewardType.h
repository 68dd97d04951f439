#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace tindra {

/// The kind of a reward. The names are also the reward pictures' names in the Rewards atlas.
enum class E_RewardType : std::int32_t { Coin = 0, Cash = 1, ScratchCard = 2, FreeSpin = 3 };

/// "Coin", "Cash", "ScratchCard", "FreeSpin"; empty for any other value.
constexpr std::string_view ToString(E_RewardType type) {
    constexpr std::array<std::string_view, 4> kNames{"Coin", "Cash", "ScratchCard", "FreeSpin"};
    const auto index = static_cast<std::int32_t>(type);
    return index >= 0 && index < 4 ? kNames[static_cast<std::size_t>(index)] : std::string_view{};
}

}  // namespace tindra

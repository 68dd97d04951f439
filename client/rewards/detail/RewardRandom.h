#pragma once

#include <random>

namespace tindra::detail {

/// A uniform int in [low, high); low when the range is empty. Main thread only.
inline int RewardRandom(int low, int high) {
    static std::mt19937 generator{std::random_device{}()};
    if (high <= low) return low;
    return std::uniform_int_distribution<int>(low, high - 1)(generator);
}

}  // namespace tindra::detail

/*
 * Draws every outcome from one 64-bit Mersenne Twister engine behind a mutex. Chance and Weighted
 * draw through Real, which takes the lock itself, so neither may hold it when calling.
 */
#include "server/core/ServerRandom.h"

#include <algorithm>
#include <stdexcept>

namespace tindra::server {
namespace {

std::uint64_t EntropySeed() {
    std::random_device device;
    return (static_cast<std::uint64_t>(device()) << 32) ^ device();
}

}  // namespace

// value_or evaluates its argument first, so the random device is read even when a seed is given.
ServerRandom::ServerRandom(std::optional<std::uint64_t> seed) : m_Engine(seed.value_or(EntropySeed())) {}

std::int64_t ServerRandom::Int(std::int64_t low, std::int64_t high) {
    if (low > high) throw std::invalid_argument("random range is empty");
    std::lock_guard lock(m_Mutex);
    return std::uniform_int_distribution<std::int64_t>(low, high)(m_Engine);
}

double ServerRandom::Real() {
    std::lock_guard lock(m_Mutex);
    return std::uniform_real_distribution<double>(0.0, 1.0)(m_Engine);
}

bool ServerRandom::Chance(double probability) {
    return Real() < std::clamp(probability, 0.0, 1.0);
}

std::size_t ServerRandom::Weighted(std::span<const double> weights) {
    double total = 0;
    for (double weight : weights) {
        // Written as a negation so that NaN, which fails every comparison, is refused too.
        if (!(weight >= 0)) throw std::invalid_argument("random weight is negative or not a number");
        total += weight;
    }
    if (!(total > 0)) throw std::invalid_argument("random weights sum to zero");
    // With weights 1, 0, 3 and a Real of 0.5 the pick is 2: index 0 leaves 1, the zero weight
    // cannot match, and index 2 is returned.
    double pick = Real() * total;
    for (std::size_t index = 0; index < weights.size(); ++index) {
        if (pick < weights[index]) return index;
        pick -= weights[index];
    }
    // Rounding can leave the pick just past the last weight; it belongs to the last positive one.
    for (std::size_t index = weights.size(); index-- > 0;) {
        if (weights[index] > 0) return index;
    }
    return 0;
}

}  // namespace tindra::server

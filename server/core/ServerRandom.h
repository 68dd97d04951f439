#pragma once

#include <cstddef>
#include <cstdint>
#include <mutex>
#include <optional>
#include <random>
#include <span>

namespace tindra::server {

/// The random source of game outcomes (prizes, slots, draws). With a seed the sequence is fixed, so a
/// test that sends the same requests in the same order sees the same outcomes; handlers draw inside their
/// transaction, which the store serialises. Never used for secrets (tokens come from the system's
/// cryptographic source). Thread-safe.
class ServerRandom {
public:
    /// Seeded from `seed`, or from the system's entropy when there is none.
    explicit ServerRandom(std::optional<std::uint64_t> seed);

    /// A whole number in [low, high]; throws std::invalid_argument when low > high.
    std::int64_t Int(std::int64_t low, std::int64_t high);
    /// A real number in [0, 1).
    double Real();
    /// True with probability `probability` (clamped to [0, 1]).
    bool Chance(double probability);
    /// An index drawn by weight; weights must be non-negative with a positive sum, else
    /// std::invalid_argument.
    std::size_t Weighted(std::span<const double> weights);

private:
    std::mutex m_Mutex;
    std::mt19937_64 m_Engine;
};

}  // namespace tindra::server

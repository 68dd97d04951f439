#pragma once

#include <cstdint>
#include <string>

namespace tindra {

/// The countdown text of a raffle cell. Hourly and daily read "{h}h {m}m {s}s" (whole days dropped),
/// weekly and monthly "{d}d {h}h {m}m {s}s"; no zero padding, a negative span reads as 0.
std::string RaffleCountdownText(int32_t raffleType, int64_t spanSeconds);

/// What a cell shows while its raffle has no draw time.
inline constexpr const char* kRaffleNoDrawText = "--";

}  // namespace tindra

#pragma once

#include <cstdint>
#include <string>

namespace tindra {

/// A countdown's text: hours (of the day, 00–23), minutes and seconds; "02: 00: 00" when spaced,
/// "02:00:00" otherwise. A target already passed reads zero, never a negative time.
std::string FormatScratchCountdown(std::int64_t secondsLeft, bool spaced);

}  // namespace tindra

/*
 * Splits seconds into clock fields, dropping whole days: 93784 seconds are 26 hours, 3 minutes and
 * 4 seconds, and read 02:03:04.
 */
#include "client/scratch/ScratcherCountdown.h"

#include <cstdio>

namespace tindra {

std::string FormatScratchCountdown(std::int64_t secondsLeft, bool spaced) {
    if (secondsLeft < 0) secondsLeft = 0;
    const int hours = static_cast<int>((secondsLeft / 3600) % 24);
    const int minutes = static_cast<int>((secondsLeft / 60) % 60);
    const int seconds = static_cast<int>(secondsLeft % 60);
    // Two-digit fields need at most 10 characters plus the terminator.
    char text[16];
    std::snprintf(text, sizeof text, spaced ? "%02d: %02d: %02d" : "%02d:%02d:%02d", hours, minutes, seconds);
    return text;
}

}  // namespace tindra

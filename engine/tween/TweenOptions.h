#pragma once

#include <cstdint>

namespace engine {

/// What a tween does at the end of each loop but the last.
enum class LoopType : std::uint8_t {
    Restart,      // jump back to the start value
    Yoyo,         // run backwards, then forwards again
    Incremental,  // carry on from the end value by the same change
};

/// Whether a killed tween first jumps to its end (writing end values and running OnComplete).
enum class KillMode : std::uint8_t { Stop, Complete };

}  // namespace engine

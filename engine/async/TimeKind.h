#pragma once

#include <cstdint>

namespace engine {

/// Which clock a delay or timer follows.
enum class TimeKind : std::uint8_t {
    Scaled,    // game time: stretched by the time scale, frozen at scale 0
    Unscaled,  // frame time ignoring the time scale
    Realtime,  // the wall clock since start-up, read when the delay starts
};

}  // namespace engine

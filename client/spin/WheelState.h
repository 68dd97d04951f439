#pragma once

#include <cstdint>

namespace tindra {

/// Where a spin is: idle, spinning without a result, result known at full speed, gliding, stopped.
enum class WheelState : int32_t { None = 0, Start = 1, Prepared = 2, Down = 3, End = 4 };

}  // namespace tindra

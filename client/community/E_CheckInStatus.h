#pragma once

#include <cstdint>

namespace tindra {

/// How a check-in tile shows its day: a later day, today's (the one being claimed), or one already claimed.
enum class E_CheckInStatus : int32_t { UnCheck = 0, Checking = 1, Checked = 2 };

}  // namespace tindra

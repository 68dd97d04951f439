#pragma once

#include <cstdint>

namespace tindra::server {

/// Offer wall draw: the waiting credits would pass the largest token balance; they keep waiting.
inline constexpr std::int32_t kCodeOfferwallBalanceFull = 1080;

}  // namespace tindra::server

#pragma once

#include <string_view>

namespace tindra {

/// The toast of an entry whose page is not built yet.
inline constexpr std::string_view kComingSoon = "Coming soon";

}  // namespace tindra

#pragma once

#include <cstdint>

namespace tindra {

/// The five tabs of the main page.
enum class E_MainUI : std::int32_t { UIScratcher = 0, UISpin = 1, UILotto = 2, UIRaffle = 3, UIGifts = 4 };

}  // namespace tindra

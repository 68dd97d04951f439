#pragma once

namespace tindra {

/// The three sub-pages of the lotto tab.
enum class LottoPageType { NormalNumsPage = 0, LuckyNumsPage = 1, AwardPage = 2 };

}  // namespace tindra

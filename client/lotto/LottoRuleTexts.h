#pragma once

#include <string>
#include <vector>

#include "client/lotto/LottoProtocol.h"

namespace tindra {

/// The prize table as the rule views show it.
struct LottoRuleTexts {
    /// Highest level first (sorted ascending, then reversed).
    static void SortHighestFirst(std::vector<LottoRewardRuleInfo>& rules);
    /// "1 match", "3 matches".
    static std::string Matches(int matchNum);
    /// The prize in the popup's colours: cash green with "$", tokens gold with " tokens".
    static std::string PopupPrize(const LottoRewardRuleInfo& rule);
    /// The popup's whole text: one "N matches = prize" paragraph per winning row.
    static std::string PopupContent(const std::vector<LottoRewardRuleInfo>& rules);
    /// "3(3 or 2 + Lucky)" for a winning row, "0" for the no-prize row.
    static std::string PageMatches(int matchNum);
    /// The amount as the views print it.
    static std::string Amount(float reward);
};

}  // namespace tindra

/*
 * Turns prize rules into display text, as rich text for the popup and as a short match label for
 * the page. Popup lines keep the order of the rules passed in, so sorting has to come first.
 */
#include "client/lotto/LottoRuleTexts.h"

#include <algorithm>

#include "client/core/Format.h"
#include "client/core/Utility.h"

namespace tindra {

// Reversing an ascending stable sort also flips rows of equal level: levels 1 (a), 2, 1 (b) end as
// 2, 1 (b), 1 (a).
void LottoRuleTexts::SortHighestFirst(std::vector<LottoRewardRuleInfo>& rules) {
    std::stable_sort(
        rules.begin(), rules.end(),
        [](const LottoRewardRuleInfo& a, const LottoRewardRuleInfo& b) { return a.level < b.level; });
    std::reverse(rules.begin(), rules.end());
}

std::string LottoRuleTexts::Matches(int matchNum) {
    return Format::Composite("{0} {1}", matchNum, matchNum < 2 ? "match" : "matches");
}

std::string LottoRuleTexts::Amount(float reward) {
    return Utility::GetNumberWithDot(reward, false);
}

std::string LottoRuleTexts::PopupPrize(const LottoRewardRuleInfo& rule) {
    if (rule.reward_type == 1)
        return "<b><color=#4CD964><size=36>$" + Amount(rule.reward) + "</size></color></b>";
    if (rule.reward_type == 0) return "<b><color=#FFBA00>" + Amount(rule.reward) + "</color></b> tokens";
    return Amount(rule.reward);
}

std::string LottoRuleTexts::PopupContent(const std::vector<LottoRewardRuleInfo>& rules) {
    std::string content;
    // Rows with nothing to match are left out; if no others exist the text is empty.
    for (const LottoRewardRuleInfo& rule : rules)
        if (rule.match_num != 0)
            content += Format::Composite("{0} = {1}", Matches(rule.match_num), PopupPrize(rule)) + "\n\n";
    return content;
}

// For example, 3 gives "3(3 or 2 + Lucky)".
std::string LottoRuleTexts::PageMatches(int matchNum) {
    if (matchNum == 0) return "0";
    return Format::Composite("{0}({0} or {1} + Lucky)", matchNum, matchNum - 1);
}

}  // namespace tindra

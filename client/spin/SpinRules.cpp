/*
 * Turns the wheel's slots into the rules sentence and the odds rows. Both paths pass through
 * OfKind, which picks the slots of one kind and sorts them by prize, and the range, phrase and row
 * builders rely on that order. The functions keep no state and work on copies, so the caller's
 * grid is left as it was.
 */
#include "client/spin/SpinRules.h"

#include <algorithm>
#include <array>
#include <utility>

#include "client/core/Utility.h"

namespace tindra {

namespace {

// Kinds 0 and 1 match their reward_type exactly, while kind 2 takes whatever is neither, so a
// reward_type of 3 also counts as a free spin. The stable sort keeps slots with equal prizes in
// grid order.
std::vector<WheelGridInfo> OfKind(const std::vector<WheelGridInfo>& grid, int kind) {
    std::vector<WheelGridInfo> slots;
    for (const auto& slot : grid) {
        bool free = slot.reward_type != 0 && slot.reward_type != 1;
        if (kind == 2 ? free : slot.reward_type == kind) slots.push_back(slot);
    }
    std::stable_sort(slots.begin(), slots.end(),
                     [](const auto& a, const auto& b) { return a.reward > b.reward; });
    return slots;
}

std::string Number(float value) {
    return Utility::GetNumberWithDot(value, false);
}
// The cast drops the fraction: 2.9 becomes "2".
std::string Whole(float value) {
    return std::to_string(static_cast<long long>(value));
}

// "(1) 50 - 500 tokens" for the kind's smallest and largest prize.
std::string Range(const std::vector<WheelGridInfo>& slots, const char* unit) {
    // The slots come sorted largest first, so the last holds the smallest prize. The list must not
    // be empty; RuleInfo checks that before each call.
    return std::string(Number(slots.back().reward))
        .append(" - ")
        .append(Number(slots.front().reward))
        .append(unit);
}

}  // namespace

std::string SpinRules::ToRoman(int number) {
    // The values must stay in falling order, with the subtractive pairs between the plain ones.
    // For 14, X leaves 4 and IV leaves 0, giving "XIV"; without the 4 entry it would end in IIII.
    // Zero or a negative number gives an empty string.
    static constexpr std::array<std::pair<int, const char*>, 13> kValues{{{1000, "M"},
                                                                          {900, "CM"},
                                                                          {500, "D"},
                                                                          {400, "CD"},
                                                                          {100, "C"},
                                                                          {90, "XC"},
                                                                          {50, "L"},
                                                                          {40, "XL"},
                                                                          {10, "X"},
                                                                          {9, "IX"},
                                                                          {5, "V"},
                                                                          {4, "IV"},
                                                                          {1, "I"}}};
    std::string roman;
    for (const auto& [value, symbol] : kValues) {
        while (number >= value) {
            roman += symbol;
            number -= value;
        }
    }
    return roman;
}

std::string SpinRules::FreeSpinPhrase(const std::vector<WheelGridInfo>& grid) {
    std::vector<WheelGridInfo> free = OfKind(grid, 2);
    // OfKind sorts largest first, and the phrase counts up from the smallest.
    std::reverse(free.begin(), free.end());
    std::string phrase;
    for (std::size_t k = 0; k < free.size(); ++k) {
        phrase.append("(")
            .append(ToRoman(static_cast<int>(k + 1)))
            .append(") +")
            .append(Whole(free[k].reward));
        // The last entry ends the sentence with a trailing space, so RuleInfo can append its next
        // sentence directly. With no free-spin slots the phrase is empty.
        phrase.append(" Free Spin").append(k + 1 == free.size() ? ". " : ", ");
    }
    return phrase;
}

std::string SpinRules::RuleInfo(const std::vector<WheelGridInfo>& grid, int tokenSpinCost) {
    std::vector<WheelGridInfo> coins = OfKind(grid, 0);
    std::vector<WheelGridInfo> cash = OfKind(grid, 1);
    std::vector<std::string> prizes;
    if (!coins.empty()) prizes.push_back(Range(coins, " tokens"));
    if (!cash.empty()) prizes.push_back(Range(cash, " cash"));
    prizes.push_back("Free Spin");
    std::string text = std::string("Players can either (1) watch an advertisement video or (2) cost ")
                           .append(Number(static_cast<float>(tokenSpinCost)))
                           .append(" tokens to spin the wheel once. Rewards are ");
    // Numbers follow the position in the list, so a missing kind leaves no gap: tokens from 50 to
    // 500 without cash read "(1) 50 - 500 tokens and (2) Free Spin". With three prizes a comma
    // stands before the second and "and" before the third.
    for (std::size_t i = 0; i < prizes.size(); ++i) {
        if (i > 0) text.append(i + 1 == prizes.size() ? " and " : ", ");
        text.append("(").append(std::to_string(i + 1)).append(") ").append(prizes[i]);
    }
    return text.append(". Free Spin including ")
        .append(FreeSpinPhrase(grid))
        .append("The odds of winning a Prize and a description of each Prize is as follows:");
}

std::vector<SpinRuleRow> SpinRules::Rows(const std::vector<WheelGridInfo>& grid) {
    std::vector<SpinRuleRow> rows;
    for (const auto& slot : OfKind(grid, 1)) rows.push_back({"Cash", Number(slot.reward), slot.rate});
    for (const auto& slot : OfKind(grid, 0)) rows.push_back({"Tokens", Number(slot.reward), slot.rate});
    // A free-spin reward of 2 shows as "+2", as a whole number, unlike the cash and token rows,
    // which go through Number.
    for (const auto& slot : OfKind(grid, 2))
        rows.push_back({"Free Spin", std::string("+").append(Whole(slot.reward)), slot.rate});
    return rows;
}

}  // namespace tindra

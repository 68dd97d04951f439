#pragma once

#include <string>
#include <vector>

#include "client/spin/WheelServerProtocol.h"

namespace tindra {

/// One odds row of the rules page.
struct SpinRuleRow {
    std::string title;  // "Cash", "Tokens", "Free Spin"
    std::string value;
    std::string rate;  // as the server sent it
    bool operator==(const SpinRuleRow&) const = default;
};

/// The rules page's text and rows from the wheel's slots.
struct SpinRules {
    /// The standard subtractive form, built greedily (1994 is MCMXCIV).
    static std::string ToRoman(int number);
    /// "(I) +1 Free Spin, (II) +2 Free Spin. " for free-spin slots of 1 and 2, smallest first.
    static std::string FreeSpinPhrase(const std::vector<WheelGridInfo>& grid);
    /// The rules sentence; a prize kind the server sends no slot of is left out.
    static std::string RuleInfo(const std::vector<WheelGridInfo>& grid, int tokenSpinCost);
    /// Cash largest first, then tokens largest first, then free spins largest first.
    static std::vector<SpinRuleRow> Rows(const std::vector<WheelGridInfo>& grid);
};

}  // namespace tindra

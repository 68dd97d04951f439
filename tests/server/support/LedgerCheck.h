#pragma once

#include <string>
#include <vector>

namespace tindra::server {
class IStorage;
}

namespace tindra::server::testing {

/// One line per account whose coins or cash differ from the sum of its ledger rows ("account 3: coins
/// 120, ledger 100"); empty when every balance equals its ledger. Needs no test framework, so the fuzz
/// targets check it too.
std::vector<std::string> BalancesDifferingFromLedger(IStorage& storage);

}  // namespace tindra::server::testing

/*
 * Stores the multiplier table and the replaceable wait for card settlement that a multiplication
 * goes through first.
 */
#include "client/rewards/RewardManager.h"

#include <utility>

namespace tindra {

namespace {

std::function<engine::Task<void>()>& CardSettledWait() {
    static std::function<engine::Task<void>()> wait;
    return wait;
}

engine::Task<void> SettledAtOnce() {
    co_return;
}

}  // namespace

void RewardManager::InitInfoData(const LoginProtocol::CashTimesList& list) {
    cashTimesInfo = list.times_list;
}

engine::Task<void> RewardManager::WaitCardSettled() {
    // An unbound wait falls back to a coroutine that finishes without suspending, so callers can
    // await either way.
    if (CardSettledWait()) return CardSettledWait()();
    return SettledAtOnce();
}

void RewardManager::SetCardSettledWait(std::function<engine::Task<void>()> wait) {
    CardSettledWait() = std::move(wait);
}

}  // namespace tindra

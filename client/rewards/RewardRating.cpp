/*
 * Goes through a chain of early exits before it opens the rating popup: the first-cash flag, the
 * kind of reward, the lasting opt-outs and at last the day's status, stored under the key from
 * Today.
 */
#include "client/rewards/RewardRating.h"

#include <chrono>
#include <ctime>

#include "client/account/UIRatePopup.h"
#include "client/net/ServerManager.h"
#include "client/state/LocalStorage.h"

namespace tindra {

std::string RewardRating::Today() {
    const auto seconds = std::chrono::floor<std::chrono::seconds>(ServerManager::ServerTime().Now());
    const std::time_t time = static_cast<std::time_t>(seconds.time_since_epoch().count());
    std::tm local{};
    localtime_r(&time, &local);
    char text[16];
    std::strftime(text, sizeof text, "%Y-%m-%d", &local);
    return text;
}

engine::Task<void> RewardRating::Run(float cashReward, int coinReward, bool isCoverReward) {
    // Returns even when a cover prize was won with this first cash reward.
    if (cashReward > 0 && LocalStorage::FirstCashReward() != 1) {
        LocalStorage::SetFirstCashReward(1);
        co_return;
    }
    if (!((isCoverReward && coinReward > 0) || cashReward > 0)) co_return;
    if (LocalStorage::RateDontShow() || LocalStorage::RateStarCount() == 5) co_return;
    const std::string today = Today();
    if (LocalStorage::GetRateCurrentShowStatus(today) == 1) co_return;
    // Marked before the popup opens, so an opening that fails still uses up the day's one
    // question.
    LocalStorage::SetRateCurrentShowStatus(today, 1);
    engine::Handle<UIRatePopup> popup = co_await UIRatePopup::ShowRate();
    if (UIRatePopup* open = popup.Get()) co_await open->WaitForClose();
}

}  // namespace tindra

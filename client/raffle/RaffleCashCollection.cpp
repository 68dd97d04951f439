/*
 * Plays a raffle prize in two stages: flights to the top bar's cash icon, then a count-up of the
 * shown cash that begins once the first flight has landed. The flights run in the UI manager's
 * scope and share one arrival flag, so the remaining ones are not waited for. Without an icon,
 * manager or layer the flights are skipped and the count-up still runs.
 */
#include "client/raffle/RaffleCashCollection.h"

#include <algorithm>
#include <memory>

#include "client/rewards/CashCollect.h"
#include "client/rewards/EffectEvents.h"
#include "client/rewards/RewardCollection.h"
#include "client/rewards/detail/RewardRandom.h"
#include "client/state/PlayerData.h"
#include "client/ui/UIBase.h"
#include "client/ui/UIManager.h"
#include "client/ui/main/TopBar.h"
#include "client/ui/main/UIMainPage.h"
#include "engine/async/Awaitables.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransformUtility.h"

namespace tindra {

namespace {

constexpr double kCountUpSeconds = 0.8;
constexpr float kTextScale = 1.2f;
constexpr float kTextScaleSeconds = 0.2f;

// Looked up afresh at each use, because the page may have gone while the coroutine was suspended.
TopBar* RaffleTopBar() {
    UIMainPage* page = UIBase::FindUI<UIMainPage>();
    return page != nullptr ? page->topbar.Get() : nullptr;
}

void RaiseRaffleCashTouch() {
    EffectEvents::OnCashTouchTopbar.Raise();
}

struct RaffleArrival {
    bool arrived = false;
};

// The flag is shared by pointer because later flights can still be running after the collecting
// coroutine has ended. Setting it again does no harm.
engine::Task<void> RaffleFlight(engine::Task<void> flight, std::shared_ptr<RaffleArrival> first) {
    co_await std::move(flight);
    first->arrived = true;
}

void AddShownCash(float increase) {
    PlayerData& player = PlayerData::Instance();
    const float step = RaffleCashStep(increase, player.ViewCash().Value(), player.Cash().Value());
    if (step > 0) player.ViewCash().SetValue(player.ViewCash().Value() + step);
}

}  // namespace

// With increase 50, shown 980 and cash 1000 the step is 20; with shown 1010 the difference is
// negative and the step is 0, so the shown cash is never lowered.
float RaffleCashStep(float increase, float viewCash, float cash) {
    return std::max(0.0f, std::min(increase, cash - viewCash));
}

engine::Task<void> CollectRaffleCash(engine::Handle<engine::GameObject> layer, int32_t rewardCash) {
    TopBar* bar = RaffleTopBar();
    engine::Image* icon = bar != nullptr ? bar->cashIcon.Get() : nullptr;
    UIManager* manager = UIManager::Instance();
    if (icon != nullptr && manager != nullptr && layer.Get() != nullptr) {
        auto corners = engine::RectTransformUtility::GetWorldCorners(icon->Owner());
        // The midpoint of two opposite corners is the icon's centre: (100, 40) and (160, 100) give
        // (130, 70).
        const engine::Vector2 end{(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
        auto first = std::make_shared<RaffleArrival>();
        const int flights = detail::RewardRandom(10, 20);
        for (int i = 0; i < flights; ++i)
            engine::Spawn(manager->Scope(), RaffleFlight(RewardCollection::PlayCollectAnimation<CashCollect>(
                                                             layer, end, RaiseRaffleCashTouch),
                                                         first));
        engine::WaitUntil arrived([first] { return first->arrived; });
        co_await arrived;
    }
    if (TopBar* shown = RaffleTopBar()) shown->ScaleCashText(kTextScale, kTextScaleSeconds);
    auto counter = std::make_shared<RewardCollection::CountUp>(rewardCash, true);
    // The tween runs over progress from 0 to 1, not over cash; the counter turns each progress
    // value into the amount to add.
    engine::Tween countUp = engine::Tweens::To(
        [] { return 0.0f; },
        [counter](float progress) { AddShownCash(static_cast<float>(counter->Step(progress))); }, 1.0f,
        kCountUpSeconds);
    co_await countUp.AwaitCompletion();
    // Steps the counter to exactly 1.0, so the total does not depend on where the tween's last
    // callback stopped.
    AddShownCash(static_cast<float>(counter->Step(1.0)));
    if (TopBar* shown = RaffleTopBar()) shown->ScaleCashText(1.0f, kTextScaleSeconds);
}

}  // namespace tindra

/*
 * Flies won rewards across the screen and moves the shown balances to match. CollectCash and
 * CollectCoin find the top bar and hand Collect an icon, an arrival event and an add function;
 * Collect spawns many PlayCollectAnimation flights, waits for the first to end, then lets CountUp
 * split the total over a tween. CollectCards flies a single card and announces the count itself.
 * Objects are held by handle and looked up again after waits, since a page or particle may be gone
 * by then.
 */
#include "client/rewards/RewardCollection.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "client/rewards/CashCollect.h"
#include "client/rewards/CoinCollect.h"
#include "client/rewards/EffectEvents.h"
#include "client/rewards/RewardManager.h"
#include "client/rewards/ScratchCollect.h"
#include "client/rewards/detail/RewardRandom.h"
#include "client/state/PlayerData.h"
#include "client/ui/UIManager.h"
#include "client/ui/main/UIMainPage.h"
#include "engine/async/Awaitables.h"
#include "engine/async/TaskScope.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransformUtility.h"

namespace tindra {

namespace {

constexpr double kCountUpSeconds = 1.2;
constexpr float kTextScale = 1.2f;
constexpr double kTextScaleSeconds = 0.2;
constexpr double kBurstSeconds = 0.2;
// World space is screen pixels here: the flight covers 2100 px per second.
constexpr double kFlightPixelsPerSecond = 2100;
constexpr double kCardFlightSeconds = 0.7;

engine::Vector2 WorldCenter(const engine::GameObject& object) {
    // Corners 0 and 2 are diagonal opposites, so their midpoint is the centre whatever the pivot:
    // (100, 40) and (300, 80) give (200, 60).
    auto corners = engine::RectTransformUtility::GetWorldCorners(object);
    return {(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
}

TopBar* FindTopBar() {
    UIMainPage* page = UIBase::FindUI<UIMainPage>();
    return page != nullptr ? page->topbar.Get() : nullptr;
}

engine::GameObject* FindByName(engine::GameObject& root, std::string_view name) {
    if (root.Name() == name) return &root;
    for (std::size_t i = 0; i < root.ChildCount(); ++i)
        if (engine::GameObject* found = FindByName(root.Child(i), name)) return found;
    return nullptr;
}

/// The scratch counter, else the scratch tab's toggle, else the top bar.
engine::GameObject* CardTarget() {
    if (engine::GameObject* counter = RewardManager::scratchCountTarget.Get()) return counter;
    UIMainPage* page = UIBase::FindUI<UIMainPage>();
    if (page == nullptr) return nullptr;
    if (engine::GameObject* toggle = FindByName(page->Owner(), "toggleScratcher")) return toggle;
    return page->topbar.Get() ? &page->topbar.Get()->Owner() : nullptr;
}

/// Ends once the first of the flights has arrived; the others fly on in the shared scope.
struct FirstArrival {
    bool arrived = false;
};

// Marks arrival whenever the wrapped flight returns, also early because its template is missing,
// so Collect's wait is not left hanging. The shared pointer keeps the flag alive for flights that
// outlast Collect.
engine::Task<void> Flight(engine::Task<void> flight, std::shared_ptr<FirstArrival> first) {
    co_await std::move(flight);
    first->arrived = true;
}

engine::TaskScope& FlightScope() {
    // The manager's scope keeps flights running after the popup that started them has closed; the
    // static one stands in while there is no UIManager.
    UIManager* manager = UIManager::Instance();
    static engine::TaskScope fallback;
    return manager != nullptr ? manager->Scope() : fallback;
}

template <typename T>
engine::Task<void> Collect(engine::Handle<engine::GameObject> layer, engine::Handle<engine::Image> icon,
                           void (*onArrive)(), void (TopBar::*scaleText)(float, float), double total,
                           bool whole, void (*add)(double)) {
    // Without an icon there is nothing to fly to, so the flights are skipped and the balance
    // counts up at once.
    if (engine::Image* target = icon.Get()) {
        const engine::Vector2 end = WorldCenter(target->Owner());
        auto first = std::make_shared<FirstArrival>();
        const int flights = detail::RewardRandom(30, 40);
        for (int i = 0; i < flights; ++i)
            engine::Spawn(FlightScope(),
                          Flight(RewardCollection::PlayCollectAnimation<T>(layer, end, onArrive), first));
        engine::WaitUntil arrived([first] { return first->arrived; });
        co_await arrived;
    }
    // Looked up afresh here and after the count-up, because the top bar can vanish during either
    // wait.
    if (TopBar* bar = FindTopBar()) (bar->*scaleText)(kTextScale, kTextScaleSeconds);
    auto counter = std::make_shared<RewardCollection::CountUp>(total, whole);
    // The tween carries progress from 0 to 1, not an amount; the shared counter lets its setter
    // and the closing Step work from the same running sum.
    engine::Tween countUp = engine::Tweens::To(
        [] { return 0.0f; }, [counter, add](float progress) { add(counter->Step(progress)); }, 1.0f,
        kCountUpSeconds);
    co_await countUp.AwaitCompletion();
    // A count-up killed early (the tween system went away) still pays the rest.
    add(counter->Step(1.0));
    if (TopBar* bar = FindTopBar()) (bar->*scaleText)(1.0f, kTextScaleSeconds);
}

void AddViewCash(double amount) {
    auto& cash = PlayerData::Instance().ViewCash();
    // Adds to the present value, so changes made elsewhere during the count-up survive; a zero
    // step assigns nothing.
    if (amount != 0) cash = static_cast<float>(cash.Value() + amount);
}

void AddViewCoin(double amount) {
    auto& coin = PlayerData::Instance().ViewCoin();
    if (amount != 0) coin = coin.Value() + static_cast<int>(std::llround(amount));
}

void RaiseCashTouch() {
    EffectEvents::OnCashTouchTopbar.Raise();
}
void RaiseCoinTouch() {
    EffectEvents::OnCoinTouchTopbar.Raise();
}

}  // namespace

// Rounds the target, not the increase, so rounding errors do not pile up. With a whole total of
// 10, progress 0.26 gives target 3 and returns 3, 0.5 gives 5 and returns 2, and 1.0 gives 10 and
// returns 5.
double RewardCollection::CountUp::Step(double progress) {
    double target = m_Total * std::clamp(progress, 0.0, 1.0);
    if (m_Whole) target = std::round(target);
    const double increase = target - m_Added;
    m_Added = target;
    return increase;
}

// Ends without calling onComplete when the layer or template is missing, or when the layer or
// particle is gone after the burst. After the last tween, onComplete runs whether or not the
// particle still exists.
template <typename T>
engine::Task<void> RewardCollection::PlayCollectAnimation(engine::Handle<engine::GameObject> layer,
                                                          engine::Vector2 endPos, void (*onComplete)()) {
    const engine::Vector2 offset{static_cast<float>(detail::RewardRandom(-300, 300)),
                                 static_cast<float>(detail::RewardRandom(-300, 300))};
    engine::GameObject* parent = layer.Get();
    if (parent == nullptr) co_return;
    const engine::Vector2 start = WorldCenter(*parent);
    engine::Handle<T> particle = co_await Effect::Load<T>(layer, start.x, start.y);
    if (particle.Get() == nullptr) co_return;
    engine::Handle<engine::GameObject> object(&particle.Get()->Owner());
    co_await engine::Delay(detail::RewardRandom(0, 200));
    co_await engine::Tweens::LocalMove(object, offset, kBurstSeconds)
        .SetEase(engine::Ease::OutCubic)
        .AwaitCompletion();
    engine::GameObject* flying = object.Get();
    engine::GameObject* holder = layer.Get();
    if (flying == nullptr || holder == nullptr) co_return;
    // Measured after the burst, since the offset changes the way left to go. At 2100 px per
    // second, 1050 px take 0.5 s, so near and far particles share one average speed.
    const engine::Vector2 from = WorldCenter(*flying);
    const double distance = std::hypot(endPos.x - from.x, endPos.y - from.y);
    // The move works in the layer's own space, while endPos is a screen point; the raw point is
    // used if the conversion fails.
    auto local = engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(*holder, endPos);
    const double delay = 0.1 + detail::RewardRandom(0, 101) / 1000.0;
    co_await engine::Tweens::LocalMove(object, local.value_or(endPos), distance / kFlightPixelsPerSecond)
        .SetEase(engine::Ease::InCubic)
        .SetDelay(delay)
        .AwaitCompletion();
    if (T* arrived = particle.Get()) arrived->Destroy();
    onComplete();
}

// Other features fly cash with the same particle.
template engine::Task<void> RewardCollection::PlayCollectAnimation<CashCollect>(
    engine::Handle<engine::GameObject>, engine::Vector2, void (*)());

engine::Task<void> RewardCollection::CollectCash(engine::Handle<engine::GameObject> layer, float cash) {
    TopBar* bar = FindTopBar();
    engine::Handle<engine::Image> icon = bar != nullptr ? bar->cashIcon : engine::Handle<engine::Image>();
    co_await Collect<CashCollect>(layer, icon, RaiseCashTouch, &TopBar::ScaleCashText, cash, false,
                                  AddViewCash);
}

engine::Task<void> RewardCollection::CollectCoin(engine::Handle<engine::GameObject> layer, int coin) {
    TopBar* bar = FindTopBar();
    engine::Handle<engine::Image> icon = bar != nullptr ? bar->coinIcon : engine::Handle<engine::Image>();
    co_await Collect<CoinCollect>(layer, icon, RaiseCoinTouch, &TopBar::ScaleCoinText, coin, true,
                                  AddViewCoin);
}

// Without a page, target or template the event is still raised with the count, so listeners learn
// of the won cards even when nothing can fly.
engine::Task<void> RewardCollection::CollectCards(int count) {
    UIMainPage* page = UIBase::FindUI<UIMainPage>();
    engine::GameObject* target = CardTarget();
    if (page == nullptr || target == nullptr) {
        EffectEvents::OnScratchCountAniFinish.Raise(count);
        co_return;
    }
    const engine::Vector2 centre = WorldCenter(page->Owner());
    const engine::Vector2 end = WorldCenter(*target);
    engine::Handle<engine::GameObject> area(&page->Owner());
    engine::Handle<ScratchCollect> card = co_await Effect::Load<ScratchCollect>(area, centre.x, centre.y);
    if (card.Get() == nullptr) {
        EffectEvents::OnScratchCountAniFinish.Raise(count);
        co_return;
    }
    engine::Handle<engine::GameObject> object(&card.Get()->Owner());
    auto local = engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(page->Owner(), end);
    // Not awaited: the shrinking runs beside the move over the same 0.7 s, so the card vanishes as
    // it reaches the target.
    engine::Tweens::Scale(object, 0.0f, kCardFlightSeconds);
    co_await engine::Tweens::LocalMove(object, local.value_or(end), kCardFlightSeconds).AwaitCompletion();
    EffectEvents::OnScratchCountAniFinish.Raise(count);
    if (ScratchCollect* arrived = card.Get()) arrived->Destroy();
}

}  // namespace tindra

/*
 * Manages ads between the game and the SDK bridge. Game calls go down directly: a placement is
 * mapped to its ad type, and its name is the key the SDK knows it by. SDK callbacks come back on
 * any thread, so they only append to a locked queue or post a reload; Update empties the queue on
 * the main thread and hands each status to the matching registrations, then to the general state
 * event. Init must run before loads or shows have any effect, since without a bridge they do
 * nothing.
 */
#include "client/sdk/SdkBrennAd.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "client/core/Format.h"
#include "client/sdk/SdkManager.h"
#include "engine/async/Awaitables.h"
#include "engine/async/MainThread.h"
#include "engine/core/Log.h"

namespace tindra {

namespace {

constexpr int kReloadDelayMilliseconds = 3000;

// The cast goes through the number, so AdType and E_AdType must keep the same values for the same
// kinds of ad.
E_AdType TypeOf(const AdUnit& unit) {
    return static_cast<E_AdType>(static_cast<std::int32_t>(unit.type));
}

}  // namespace

// The handle is made here, before any SDK thread can know this object, so those threads can copy
// it without a lock.
SdkBrennAd::SdkBrennAd() : m_Self(this) {}

SdkBrennAd::~SdkBrennAd() = default;

void SdkBrennAd::Init(SdkManager& sdkManager) {
    m_SdkManager = &sdkManager;
    sdkManager.SetAdListener(this);
}

// Null before Init and after the bridge is destroyed, so callers test the result each time.
SdkManager* SdkBrennAd::Manager() const {
    return m_SdkManager.Get();
}

engine::Task<void> SdkBrennAd::PreLoadAllAsync() {
    engine::Handle<SdkBrennAd> self = m_Self;
    // The wait tests a handle instead of `this`, so a component destroyed meanwhile reads as not
    // ready and is never dereferenced.
    co_await engine::WaitUntil([self] {
        SdkBrennAd* ads = self.Get();
        SdkManager* manager = ads != nullptr ? ads->Manager() : nullptr;
        return manager != nullptr && manager->IsAdsReady();
    });
    SdkBrennAd& ads = self.Require();
    for (E_AdPlacement placement : kAllAdPlacements)
        ads.LoadByType(SdkBrennUtils::GetADType(placement), std::string(ToString(placement)));
}

void SdkBrennAd::LoadByType(E_AdType type, const std::string& name) {
    SdkManager* manager = Manager();
    if (manager == nullptr) return;
    switch (type) {
        case E_AdType::Rewarded:
            manager->LoadRewardVideo(name);
            break;
        case E_AdType::Inter:
            manager->LoadInterstitial(name);
            break;
        case E_AdType::OfferWall:
            manager->LoadOfferWall(name);
            break;
        // Nothing is preloaded for these two types, and IsPlacementReady reports them as not
        // ready.
        case E_AdType::Baner:
        case E_AdType::Unknow:
            break;
    }
}

// The general readiness check comes first, so a placement is not queried before the SDK reports
// its ads ready.
bool SdkBrennAd::IsPlacementReady(E_AdPlacement placement) {
    SdkManager* manager = Manager();
    if (manager == nullptr || !manager->IsAdsReady()) return false;
    const std::string name(ToString(placement));
    switch (SdkBrennUtils::GetADType(placement)) {
        case E_AdType::OfferWall: {
            bool ready = manager->IsOfferWallReady(name);
            engine::Debug::Log(Format::Composite("OfferWall Ready  = {0}", ready));
            return ready;
        }
        case E_AdType::Inter:
            return manager->IsInterstitialReady(name);
        case E_AdType::Rewarded:
            return manager->IsRewardedVideoReady(name);
        case E_AdType::Baner:
        case E_AdType::Unknow:
            break;
    }
    return false;
}

void SdkBrennAd::ShowAD(E_AdPlacement placement) {
    const std::string name(ToString(placement));
    engine::Debug::Log(Format::Composite("ShowAd  : Placement = {0}", name));
    if (!IsPlacementReady(placement)) return;
    // Not null here: IsPlacementReady has just returned true, which it does only with a live
    // bridge.
    SdkManager* manager = Manager();
    // Each case asks the SDK for readiness once more before raising the event, so handlers of
    // OnAdShow are not told of an ad that has ceased to be ready. Both offer wall placements share
    // one path and differ only in the name passed on.
    switch (placement) {
        case E_AdPlacement::ISOfferWall:
        case E_AdPlacement::FyberOfferWall:
            if (manager->IsOfferWallReady(name)) {
                OnAdShow.Raise(E_AdType::OfferWall);
                // A show handler may have torn the bridge down; ask again rather than keep the pointer.
                if (SdkManager* current = Manager()) current->ShowOfferWall(name);
            }
            break;
        case E_AdPlacement::Inter_win:
            if (manager->IsInterstitialReady(name)) {
                OnAdShow.Raise(E_AdType::Inter);
                if (SdkManager* current = Manager()) current->ShowInterstitial(name);
            }
            break;
        case E_AdPlacement::Reward:
            if (manager->IsRewardedVideoReady(name)) {
                OnAdShow.Raise(E_AdType::Rewarded);
                if (SdkManager* current = Manager()) current->ShowRewardedVideo(name);
            }
            break;
    }
}

std::shared_ptr<AdEventComponent> SdkBrennAd::RegistAD(E_AdPlacement placement,
                                                       std::function<void(E_AdState)> onStateChanged) {
    auto component =
        std::make_shared<AdEventComponent>(AdEventComponent{placement, std::move(onStateChanged)});
    // Stored before the immediate Ready call, so the registration is already in place while its
    // callback runs. A Ready status still waiting in the queue is delivered as well, so the
    // callback may see Ready twice.
    m_EventComponents.push_back(component);
    if (IsPlacementReady(placement) && component->onStateChanged) component->onStateChanged(E_AdState::Ready);
    return component;
}

// Only marks the entry, since a drain may be in progress. Null and repeated removals are ignored.
void SdkBrennAd::UnRegistAD(const std::shared_ptr<AdEventComponent>& component) {
    if (component == nullptr) return;
    if (std::find(m_RemoveComponents.begin(), m_RemoveComponents.end(), component) ==
        m_RemoveComponents.end())
        m_RemoveComponents.push_back(component);
}

engine::Subscription SdkBrennAd::SetAdShowListenner(std::function<void(E_AdType)> listener) {
    return OnAdShow.Subscribe(std::move(listener));
}

void SdkBrennAd::RemoveAdShowListenner(engine::Subscription& subscription) {
    subscription.Dispose();
}

void SdkBrennAd::ClearAdShowListenners() {
    OnAdShow.UnsubscribeAll();
}

engine::Subscription SdkBrennAd::SetAdStateListener(std::function<void(E_AdState, E_AdType)> listener) {
    return OnStateChangeInMainLoop.Subscribe(std::move(listener));
}

void SdkBrennAd::RemoveAdStateListener(engine::Subscription& subscription) {
    subscription.Dispose();
}

void SdkBrennAd::ClearAdStateListeners() {
    OnStateChangeInMainLoop.UnsubscribeAll();
}

void SdkBrennAd::ClearAdListenters() {
    ClearAdShowListenners();
    ClearAdStateListeners();
}

void SdkBrennAd::initSuccessful() {}

void SdkBrennAd::Ready(const AdUnit& unit) {
    Enqueue(E_AdState::Ready, unit);
}

void SdkBrennAd::Shown(const AdUnit& unit) {
    Enqueue(E_AdState::Shown, unit);
}

void SdkBrennAd::Opened(const AdUnit& unit) {
    Enqueue(E_AdState::Opened, unit);
}

void SdkBrennAd::Clicked(const AdUnit& unit) {
    Enqueue(E_AdState::Clicked, unit);
}

// The reload delay starts from the close, whether or not a listener handles the Closed state.
void SdkBrennAd::Closed(const AdUnit& unit) {
    // The SDK reloads rewarded videos and offer walls itself; interstitials are ours to reload.
    if (unit.type == AdType::inter) ScheduleReload(unit);
    Enqueue(E_AdState::Closed, unit);
}

void SdkBrennAd::Rewared(const AdUnit& unit) {
    Enqueue(E_AdState::Rewarded, unit);
}

void SdkBrennAd::Playended(const AdUnit& unit) {
    Enqueue(E_AdState::Playended, unit);
}

// Unlike Closed, this reloads whatever the unit's type is; LoadByType later ignores types it
// cannot load. Listeners learn only the state, as the code and message are not queued.
void SdkBrennAd::Error(const AdUnit& unit, int /*errorCode*/, const std::string& /*errorMessage*/) {
    ScheduleReload(unit);
    Enqueue(E_AdState::Error, unit);
}

// The unit is copied into the queue, so the SDK's reference need not stay valid after the callback
// returns.
void SdkBrennAd::Enqueue(E_AdState state, const AdUnit& unit) {
    std::lock_guard lock(m_AdStatusLock);
    m_AdStatus.push_back(AdUnitStatus{state, unit});
}

void SdkBrennAd::ScheduleReload(const AdUnit& unit) {
    // Any thread: only the handle (set at construction, never changed) is read here.
    engine::MainThread::Post([self = m_Self, unit] {
        // Runs on the main thread, where the handle may be resolved. If the component has gone by
        // then, the reload is dropped.
        if (SdkBrennAd* ads = self.Get()) ads->StartTask(ads->ReloadAfterDelayAsync(unit));
    });
}

// The unit is taken by value because the coroutine is suspended for 3000 ms, long after the posted
// lambda and its copy are gone.
engine::Task<void> SdkBrennAd::ReloadAfterDelayAsync(AdUnit unit) {
    // Owned by this component's scope, so the delay ends with the component.
    co_await engine::Delay(kReloadDelayMilliseconds, engine::TimeKind::Realtime, Scope().Token());
    LoadByType(TypeOf(unit), unit.name);
}

void SdkBrennAd::Update() {
    // Removals come before delivery, so a registration cancelled since the last frame gets none of
    // the statuses queued in between.
    for (const auto& removed : m_RemoveComponents) std::erase(m_EventComponents, removed);
    m_RemoveComponents.clear();

    // Held for the whole drain, so SDK threads that report a state wait until it ends. The mutex
    // is recursive because a handler may show or load an ad and the SDK may call back on this same
    // thread; that status joins the queue and is delivered in this same loop.
    std::lock_guard lock(m_AdStatusLock);
    while (!m_AdStatus.empty()) {
        // Taken off the queue before delivery, so an exception that leaves Deliver cannot make the
        // same status come round again next frame.
        AdUnitStatus status = std::move(m_AdStatus.front());
        m_AdStatus.pop_front();
        Deliver(status);
    }
}

void SdkBrennAd::Deliver(const AdUnitStatus& status) {
    // A snapshot: listeners may register (a button enabled by a state) while we deliver.
    const auto components = m_EventComponents;
    for (const auto& component : components) {
        // Matching is by placement name, not by ad type: a status for one offer wall does not
        // reach registrations for the other.
        if (ToString(component->placement) != status.unit.name || !component->onStateChanged) continue;
        try {
            component->onStateChanged(status.state);
        } catch (...) {
            // A throwing callback is logged and marked for removal, so it cannot stop the others.
            // The mark takes effect in the next Update.
            engine::Debug::LogException(std::current_exception());
            UnRegistAD(component);
        }
    }
    // Raised once per status, even when no registration matched its name.
    OnStateChangeInMainLoop.Raise(status.state, TypeOf(status.unit));
}

// The bridge may already be gone, as both sit on one object. If it is still there, it must not
// keep a pointer to this listener.
void SdkBrennAd::OnDestroy() {
    if (SdkManager* manager = Manager()) manager->SetAdListener(nullptr);
}

}  // namespace tindra

#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "client/sdk/AdEnums.h"
#include "client/sdk/AdUnit.h"
#include "client/sdk/IAdListener.h"
#include "engine/async/Task.h"
#include "engine/core/Event.h"
#include "engine/core/Subscription.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace tindra {

class SdkManager;

/// One registration of interest in a placement (a button's, a screen's). Touched on the main thread only.
struct AdEventComponent {
    E_AdPlacement placement = E_AdPlacement::Reward;
    /// Runs on the main thread for every state of the placement; an exception ends the registration.
    std::function<void(E_AdState)> onStateChanged;
};

/// One SDK callback waiting for the main loop.
struct AdUnitStatus {
    E_AdState state = E_AdState::Unknown;
    AdUnit unit;
};

/// The client-side ad manager: preloads, answers readiness, shows placements and turns the SDK's callbacks
/// (any thread) into main-thread notifications drained once per frame. Lives on the SDK facade's object for
/// the whole run. Everything but the IAdListener operations is main thread only.
class SdkBrennAd : public engine::Component, public IAdListener {
public:
    SdkBrennAd();
    ~SdkBrennAd() override;

    /// Keeps the bridge and registers this object as its ad listener. The bridge must outlive the
    /// listener registration (both sit on the facade's object).
    void Init(SdkManager& sdkManager);

    /// Waits (one check a frame) until the SDK reports ads ready, then loads every placement by its type in
    /// enumeration order. Run it in a scope that ends before this component does (LoadAllAd uses ours).
    engine::Task<void> PreLoadAllAsync();

    /// Adds a registration; when the placement is ready right now, `onStateChanged(Ready)` runs at once in
    /// the caller's thread, before this returns.
    std::shared_ptr<AdEventComponent> RegistAD(E_AdPlacement placement,
                                               std::function<void(E_AdState)> onStateChanged);
    /// Marks the registration for removal (once); the next drain drops it before delivering anything, so
    /// one removed during a drain still gets the rest of that drain.
    void UnRegistAD(const std::shared_ptr<AdEventComponent>& component);

    /// False while the SDK reports ads not ready; otherwise the SDK's readiness for the placement's type.
    bool IsPlacementReady(E_AdPlacement placement);
    /// Shows the placement when ready, raising OnAdShow with its type just before.
    void ShowAD(E_AdPlacement placement);

    /// Handlers of OnAdShow, raised (main thread) just before an ad is shown; kept while the subscription
    /// lives or until ClearAdShowListenners.
    engine::Subscription SetAdShowListenner(std::function<void(E_AdType)> listener);
    /// Ends that subscription.
    void RemoveAdShowListenner(engine::Subscription& subscription);
    /// Drops every OnAdShow handler.
    void ClearAdShowListenners();

    /// Handlers of OnStateChangeInMainLoop, raised in the drain for every callback with (state, unit type).
    engine::Subscription SetAdStateListener(std::function<void(E_AdState, E_AdType)> listener);
    /// Ends that subscription.
    void RemoveAdStateListener(engine::Subscription& subscription);
    /// Drops every OnStateChangeInMainLoop handler.
    void ClearAdStateListeners();
    /// Clears both listener lists.
    void ClearAdListenters();

    /// SDK listener operations: safe on any thread; they queue {state, unit} and, for a closed interstitial
    /// or any error, post a reload that runs 3 s later on the main loop.
    void initSuccessful() override;
    void Ready(const AdUnit& unit) override;
    void Shown(const AdUnit& unit) override;
    void Opened(const AdUnit& unit) override;
    void Clicked(const AdUnit& unit) override;
    void Closed(const AdUnit& unit) override;
    void Rewared(const AdUnit& unit) override;
    void Playended(const AdUnit& unit) override;
    void Error(const AdUnit& unit, int errorCode, const std::string& errorMessage) override;

protected:
    /// The per-frame drain: drops removed registrations, then delivers every queued status.
    void Update() override;
    void OnDestroy() override;

private:
    void Enqueue(E_AdState state, const AdUnit& unit);
    void ScheduleReload(const AdUnit& unit);
    engine::Task<void> ReloadAfterDelayAsync(AdUnit unit);
    void LoadByType(E_AdType type, const std::string& name);
    void Deliver(const AdUnitStatus& status);
    SdkManager* Manager() const;

    std::vector<std::shared_ptr<AdEventComponent>> m_EventComponents;
    std::vector<std::shared_ptr<AdEventComponent>> m_RemoveComponents;
    std::deque<AdUnitStatus> m_AdStatus;
    std::recursive_mutex m_AdStatusLock;
    engine::Event<E_AdType> OnAdShow;
    engine::Event<E_AdState, E_AdType> OnStateChangeInMainLoop;
    engine::Handle<SdkManager> m_SdkManager;
    // Captured by callbacks from SDK threads, resolved on the main thread only.
    engine::Handle<SdkBrennAd> m_Self;
};

}  // namespace tindra

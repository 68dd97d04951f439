#pragma once

#include <functional>
#include <memory>

#include "client/sdk/AdEnums.h"
#include "engine/Forward.h"
#include "engine/scene/Component.h"

namespace tindra {

struct AdEventComponent;

/// The watch-a-video button: put it next to a Button. A tap shows its placement when ready, or runs
/// OnNotReady and opens the tips popup (offer-wall form for the offer walls, video form otherwise). Taps
/// within a second of an accepted one are dropped. Registered for its placement while enabled. Main thread;
/// the callbacks run in the tap or in the ad manager's per-frame drain and may destroy the button.
class AdsButton : public engine::Component {
public:
    /// Read when the button is enabled (templates set it before that); code that changes it on an
    /// enabled button must disable and re-enable it to move the registration.
    E_AdPlacement placement = E_AdPlacement::Reward;
    /// Analytics label of the rewarded video.
    E_RVSource rvSouce = E_RVSource::unknow;
    /// Runs when the placement pays out (state Rewarded).
    std::function<void()> OnAdRewarded;
    /// Runs when tapped while nothing is ready, before the tips popup opens.
    std::function<void()> OnNotReady;
    /// When set and false, a tap does nothing.
    std::function<bool()> ShouldShowAds;

    /// Registers the component and its template fields (placement, rvSouce).
    static void Register(engine::ComponentRegistry& registry);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnClick();
    void OnStateChanged(E_AdState state);

    std::shared_ptr<AdEventComponent> m_EventComponent;
};

}  // namespace tindra

#pragma once

#include <memory>
#include <string>

#include "client/ui/UIBase.h"
#include "engine/Forward.h"
#include "engine/scene/Handle.h"

namespace tindra {

class SimulatedSdk;

/// The simulated SDK's full-screen ad on the top layer (template "Prefabs/UI/UISimulatedAd"): a dark
/// backdrop, an "Advertisement" title, a big countdown of the play time on the frame loop's unscaled time,
/// a tap area that reports a click, and a close button that appears when the countdown ends. It tells the
/// SDK (which may be gone: a weak reference) on the main thread; the SDK raises the callbacks.
class UISimulatedAd : public UIBase {
public:
    /// Starts the countdown of `seconds` for the placement's ad of `adType`.
    void Play(std::weak_ptr<SimulatedSdk> sdk, std::string adType, std::string placementName, double seconds);
    /// Whole seconds left, as shown (rounded up); 0 once the countdown ended.
    int SecondsLeft() const;

    /// Registers the view and its fields for templates.
    static void Register(engine::ComponentRegistry& registry);

    engine::Handle<engine::Text> titleText;
    engine::Handle<engine::Text> countdownText;
    engine::Handle<engine::Button> tapArea;
    engine::Handle<engine::Button> closeButton;

protected:
    void Awake() override;
    /// Gone without the close button (its scene went): the SDK still reports the close.
    void OnDestroy() override;
    void Update() override;

private:
    void ShowCountdown();
    void OnTap();
    void OnClose();

    std::weak_ptr<SimulatedSdk> m_Sdk;
    std::string m_AdType;
    std::string m_Placement;
    double m_Remaining = 0;
    bool m_Playing = false;
    bool m_Closed = false;
};

}  // namespace tindra

#pragma once

#include <string>
#include <vector>

#include "client/spin/PopupSpinWheel.h"
#include "client/ui/UIBasePopup.h"
#include "engine/Forward.h"
#include "engine/async/Task.h"
#include "engine/core/Subscription.h"
#include "engine/scene/Handle.h"

namespace tindra {

class AdsButton;

/// The task reward wheel popup the task list drives: Init, WaitForClick, Select. Started by its spin
/// button, or for a video reward by a completed video (the close button then fades in after 3.5 s).
class UICommonSpinPopup : public UIBasePopup {
public:
    static void Register(engine::ComponentRegistry& registry);

    void Init(const std::vector<SpinItem>& items, const std::string& description, bool rv);
    /// Completes as soon as the wheel was started, or once the popup has closed unspun (a video wheel's
    /// close button), so a waiting flow is never left hanging.
    engine::Task<void> WaitForClick();
    /// Completes once the wheel rests in slot `index` (from 0).
    engine::Task<void> Select(int index);

    std::string wheelTemplate;
    engine::Handle<engine::Text> textDescription;
    engine::Handle<engine::Button> buttonSpin;
    engine::Handle<engine::GameObject> wheelContainer;
    engine::Handle<engine::GameObject> iconRV;
    engine::Handle<AdsButton> adsButton;
    engine::Handle<engine::Button> closeButton;
    bool m_IsRv = false;
    engine::Handle<PopupSpinWheel> m_SpinWheel;
    bool Wheeling = false;

protected:
    void Awake() override;

private:
    void StartWheel();
    engine::Task<void> ShowCloseButtonLater();

    engine::Subscription m_SpinClick;
    engine::Subscription m_CloseClick;
    double m_LastSpinClick = -1;
};

}  // namespace tindra

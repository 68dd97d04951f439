#pragma once

#include "client/raffle/RaffleProtocol.h"
#include "client/raffle/UIRaffleWheel.h"
#include "client/ui/UIBasePopup.h"
#include "engine/Forward.h"
#include "engine/async/Task.h"
#include "engine/scene/Handle.h"

namespace tindra {

class UITipsPopup;

/// The free-entry popup: one spin of the number wheel per draw. The server picks the tickets; the wheel
/// lands on that number, the result popup follows and this popup closes. A refusal or a lost connection
/// stops the wheel without a result and leaves the popup open (it has a close button).
class UIRaffleWheelPopup : public UIBasePopup {
public:
    /// Opens the popup and builds its wheel; completes once it is open, with the popup.
    static engine::Task<engine::Handle<UIRaffleWheelPopup>> Show(RaffleConfig raffleConfig);
    /// Show without waiting.
    static void Open(RaffleConfig raffleConfig);
    static void Register(engine::ComponentRegistry& registry);

    engine::Handle<engine::GameObject> raffleWheelObject;
    engine::Handle<engine::Button> spinButton;
    engine::Handle<engine::Button> closeButton;
    engine::Handle<UIRaffleWheel> raffleWheel;
    engine::Handle<UITipsPopup> networkPopup;

protected:
    void OnOpen() override;

private:
    engine::Task<void> SpinToWin();
    engine::Task<void> StopWithoutResult();

    RaffleConfig m_raffleConfig;
};

}  // namespace tindra

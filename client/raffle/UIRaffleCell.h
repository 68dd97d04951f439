#pragma once

#include <cstdint>
#include <deque>
#include <memory>

#include "client/raffle/RaffleProtocol.h"
#include "engine/Forward.h"
#include "engine/async/Task.h"
#include "engine/core/Subscription.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace tindra {

/// One raffle in the raffle tab: name, prize, tickets held, the countdown to the next draw and one
/// button ("Enter Tickets" for the free entry while it is open, else "More Tickets"). When the countdown
/// reaches zero the cell performs the draw: the raffle restarts for the next draw and the server is asked
/// who won; the player sees the reveal when they held tickets.
///
/// The cell finds its item in RaffleData by type every time: the lists are replaced at each login.
class UIRaffleCell : public engine::Component {
public:
    static void Register(engine::ComponentRegistry& registry);

    /// Before the cell starts: the raffle it shows.
    void SetRaffleConfig(RaffleConfig raffleConfig) { raffleConfig_ = std::move(raffleConfig); }
    const RaffleConfig& Config() const { return raffleConfig_; }
    /// Draws asked about whose answer has not arrived yet.
    std::size_t PendingDraws() const { return m_pendingDraws.size(); }

    std::shared_ptr<const engine::Sprite> hourlyRaffleSprite;
    std::shared_ptr<const engine::Sprite> dailyRaffleSprite;
    std::shared_ptr<const engine::Sprite> weeklyRaffleSprite;
    std::shared_ptr<const engine::Sprite> monthlyRaffleSprite;
    engine::Handle<engine::Image> bgImage;
    engine::Handle<engine::GameObject> glow;
    engine::Handle<engine::Button> button;
    engine::Handle<engine::Image> freeImage;
    engine::Handle<engine::Text> buttonText;
    engine::Handle<engine::GameObject> countTransform;
    engine::Handle<engine::Text> yourRaffleCountText;
    engine::Handle<engine::Text> raffleTitleText;
    engine::Handle<engine::Text> timeText;
    engine::Handle<engine::GameObject> winTransform;
    engine::Handle<engine::Text> winValueText;

protected:
    void Start() override;
    void Update() override;

private:
    void InitUI();
    void OnFreeChanged(int32_t free);
    void SetButtonAction(void (UIRaffleCell::*action)());
    void OpenBuyPage();
    void OpenFreeWheel();
    /// One countdown step; performs every draw that is due.
    void CountDown();
    /// False when the raffle has no item to draw.
    bool PerformDraw();
    engine::Task<void> AskForWinners();
    void SetTimeText(const std::string& text);

    RaffleConfig raffleConfig_;
    bool m_counting = false;
    bool m_asking = false;
    // Tickets held in each draw whose winner is still to be asked, oldest first: the server answers the
    // oldest unseen result, so the requests go out one at a time in this order.
    std::deque<int32_t> m_pendingDraws;
    engine::Subscription m_count;
    engine::Subscription m_free;
    engine::Subscription m_click;
    double m_lastClick = -1;
};

}  // namespace tindra

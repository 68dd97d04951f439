/*
 * Shows one raffle and runs its draws on the client's side. InitUI subscribes to the ticket count
 * and free-entry values in RaffleData and starts the countdown, which Update then repeats. When
 * the draw time has passed, PerformDraw resets the tickets and the free entry, moves the draw time
 * on and queues the number of tickets held. AskForWinners works through that queue with one
 * request at a time, updates the cash and opens the winner page for draws the player had tickets
 * in.
 */
#include "client/raffle/UIRaffleCell.h"

#include "client/core/Format.h"
#include "client/core/Utility.h"
#include "client/net/ServerManager.h"
#include "client/net/SyncTime.h"
#include "client/raffle/RaffleCountdown.h"
#include "client/raffle/RaffleData.h"
#include "client/raffle/RaffleServerManager.h"
#include "client/raffle/UIRaffleBuy.h"
#include "client/raffle/UIRaffleWheelPopup.h"
#include "client/raffle/UIRaffleWinner.h"
#include "client/state/PlayerData.h"
#include "client/ui/RegisterView.h"
#include "client/ui/UIExtension.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ObjectGoneException.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/Text.h"

namespace tindra {

namespace {

void Relayout(engine::GameObject* box) {
    if (box != nullptr) engine::LayoutRebuilder::MarkLayoutForRebuild(*box);
}

}  // namespace

void UIRaffleCell::Start() {
    InitUI();
}

void UIRaffleCell::InitUI() {
    // Settings with type 0 and no name mean that no raffle was assigned; the cell then subscribes
    // to nothing and m_counting stays false, so Update does no work.
    if (raffleConfig_.type == 0 && raffleConfig_.name.empty()) return;
    RaffleData& data = RaffleData::Instance();
    const int32_t type = raffleConfig_.type;
    // A type without a count in RaffleData still gets its title and prize below, but no button
    // action and no countdown.
    if (ObservableValue<int32_t>* count = data.CountOf(type)) {
        m_counting = true;
        m_count = count->Subscribe([this](int32_t value) {
            if (auto* text = yourRaffleCountText.Get()) text->SetText(std::to_string(value));
            Relayout(countTransform.Get());
        });
        // Relies on a type that has a count value also having a free-entry value.
        m_free = data.FreeOf(type)->Subscribe([this](int32_t free) { OnFreeChanged(free); });
        std::shared_ptr<const engine::Sprite> background;
        switch (static_cast<RaffleType>(type)) {
            case RaffleType::Hourly:
                background = hourlyRaffleSprite;
                break;
            case RaffleType::Daily:
                background = dailyRaffleSprite;
                break;
            case RaffleType::Weekly:
                background = weeklyRaffleSprite;
                break;
            case RaffleType::Monthly:
                background = monthlyRaffleSprite;
                break;
        }
        if (auto* image = bgImage.Get(); image != nullptr && background) image->SetSprite(background);
        CountDown();
    }
    if (auto* text = raffleTitleText.Get()) text->SetText(raffleConfig_.name);
    if (auto* text = winValueText.Get()) text->SetText(Format::Composite("${0}", raffleConfig_.cash));
    Relayout(winTransform.Get());
}

// 0 means the free entry is open and 1 that it was used; other values leave the button as it is.
// PerformDraw sets the value back to 0, which brings the free wheel back after a draw.
void UIRaffleCell::OnFreeChanged(int32_t free) {
    if (free != 0 && free != 1) return;
    const bool open = free == 0;
    if (auto* object = glow.Get()) object->SetActive(open);
    if (auto* image = freeImage.Get()) image->Owner().SetActive(open);
    if (auto* text = buttonText.Get()) text->SetText(open ? "Enter Tickets" : "More Tickets");
    SetButtonAction(open ? &UIRaffleCell::OpenFreeWheel : &UIRaffleCell::OpenBuyPage);
}

void UIRaffleCell::SetButtonAction(void (UIRaffleCell::*action)()) {
    engine::Button* target = button.Get();
    if (target == nullptr) return;
    // Assigning m_click replaces the earlier subscription, so a tap runs one action, not both the
    // free wheel and the buy page.
    m_click = target->OnClick().Subscribe([this, action] {
        const double now = engine::Time::RealtimeSinceStartup();
        // m_lastClick belongs to the cell and not to the subscription, so the pause between taps
        // also holds when the action has just been swapped. A negative value means no tap yet.
        if (m_lastClick >= 0 && now - m_lastClick < UIExtension::kClickSkip) return;
        m_lastClick = now;
        (this->*action)();
    });
}

void UIRaffleCell::OpenBuyPage() {
    UIRaffleBuy::Open(raffleConfig_);
}

void UIRaffleCell::OpenFreeWheel() {
    UIRaffleWheelPopup::Open(raffleConfig_);
}

void UIRaffleCell::Update() {
    if (m_counting) CountDown();
}

void UIRaffleCell::SetTimeText(const std::string& text) {
    // Set only on a change: the text rebuild is the costly part of a frame with four countdowns.
    if (auto* shown = timeText.Get(); shown != nullptr && shown->GetText() != text) shown->SetText(text);
}

void UIRaffleCell::CountDown() {
    RaffleData& data = RaffleData::Instance();
    const int32_t type = raffleConfig_.type;
    // Without a draw time, an interval and an item there is nothing to count to until a login brings one.
    if (data.DrawTimeOf(type) == RaffleData::kNoDrawTime || raffleConfig_.draw_interval <= 0 ||
        data.FindItem(type) == nullptr) {
        SetTimeText(kRaffleNoDrawText);
        return;
    }
    // Draws that came due while no countdown ran are made up here. With an interval of 1 hour and
    // a draw time 9000 seconds ago, the span goes -9000, -5400, -1800, 1800: three draws, then the
    // countdown shows 1800 seconds. The bound on the loop limits the work of one call, and the
    // next Update carries on from there.
    int64_t span = 0;
    // Each pass performs one due draw and moves the draw time on by one interval.
    for (int guard = 0; guard < 100000; ++guard) {
        span = ToUnixSeconds(data.DrawTimeOf(type)) - ServerManager::ServerTime().NowStamp();
        if (span > 0 || !PerformDraw()) break;
    }
    SetTimeText(RaffleCountdownText(type, span));
}

bool UIRaffleCell::PerformDraw() {
    RaffleData& data = RaffleData::Instance();
    const int32_t type = raffleConfig_.type;
    RaffleItemInfo* item = data.FindItem(type);
    if (item == nullptr) return false;
    // Read before the reset below, since this number later decides whether the player sees the
    // result.
    const int32_t held = item->count;
    data.CountOf(type)->SetValue(0);
    data.FreeOf(type)->SetValue(0);
    item = data.FindItem(type);  // a subscriber may have refilled the lists
    if (item == nullptr) return false;
    item->count = 0;
    // Counts on from the old draw time and not from now, so the schedule doesn't drift when a draw
    // is performed late. An interval of 24 hours adds 86400 seconds.
    item->draw_time += raffleConfig_.draw_interval * 3600;
    // CountDown reads this copy of the draw time, so it has to move together with the item's;
    // otherwise the same draw would stay due.
    data.SetDrawTimeOf(type, Utility::UnixTimeStampToDateTime(item->draw_time));
    // Queued even with 0 tickets held: the server hands out unseen results in order, and a
    // left-out request would pair later answers with the wrong draw.
    m_pendingDraws.push_back(held);
    // A loop that is already running picks up the new entry by itself; a second one would send
    // requests side by side.
    if (!m_asking) StartTask(AskForWinners());
    return true;
}

engine::Task<void> UIRaffleCell::AskForWinners() {
    m_asking = true;
    struct Done {
        bool& asking;
        ~Done() { asking = false; }
    } done{m_asking};
    while (!m_pendingDraws.empty()) {
        // The entry stays in the queue until its request has ended, so PendingDraws counts the one
        // under way too.
        const int32_t held = m_pendingDraws.front();
        std::optional<RaffleWinnerResponse> answer;
        try {
            answer = co_await RaffleServerManager::OnRequestRaffleWinner(raffleConfig_.type);
        } catch (const engine::ObjectGoneException&) {
            // A vanished object ends the whole loop, while the other exceptions below cost just
            // the one draw.
            throw;
        } catch (const std::exception& error) {
            // The reset and the next draw time stand; this draw just shows nothing.
            engine::Debug::LogError(std::string("raffle winner request failed: ") + error.what());
        }
        m_pendingDraws.pop_front();
        // A refused or failed request, or a draw without tickets, changes no cash and opens no
        // page; the loop goes on with the next draw.
        if (!answer || held < 1) continue;
        PlayerData::Instance().Cash().SetValue(answer->current_cash);
        UIRaffleWinner::Open(answer->reward_info);
    }
}

void UIRaffleCell::Register(engine::ComponentRegistry& registry) {
    registry.Register<UIRaffleCell>("UIRaffleCell")
        .Field("hourlyRaffleSprite", &UIRaffleCell::hourlyRaffleSprite)
        .Field("dailyRaffleSprite", &UIRaffleCell::dailyRaffleSprite)
        .Field("weeklyRaffleSprite", &UIRaffleCell::weeklyRaffleSprite)
        .Field("monthlyRaffleSprite", &UIRaffleCell::monthlyRaffleSprite)
        .Field("bgImage", &UIRaffleCell::bgImage)
        .Field("glow", &UIRaffleCell::glow)
        .Field("button", &UIRaffleCell::button)
        .Field("freeImage", &UIRaffleCell::freeImage)
        .Field("buttonText", &UIRaffleCell::buttonText)
        .Field("countTransform", &UIRaffleCell::countTransform)
        .Field("yourRaffleCountText", &UIRaffleCell::yourRaffleCountText)
        .Field("raffleTitleText", &UIRaffleCell::raffleTitleText)
        .Field("timeText", &UIRaffleCell::timeText)
        .Field("winTransform", &UIRaffleCell::winTransform)
        .Field("winValueText", &UIRaffleCell::winValueText);
}

}  // namespace tindra

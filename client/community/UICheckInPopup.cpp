/*
 * Runs the daily check-in from the offer after login to the display of the reward. ShowAfterLogin
 * decides whether and when to open, Show sets the day and fills the tiles, and the button starts
 * ClaimAsync. A paid claim goes on to ShowPaid; a failed request leads to a tips popup that can
 * open this one again. The ladder comes from the shared CheckInData, and the new balances go to
 * PlayerData.
 */
#include "client/community/UICheckInPopup.h"

#include <string>

#include "client/community/CheckInData.h"
#include "client/community/CheckInServerManager.h"
#include "client/community/UICheckInItem.h"
#include "client/community/UICheckInItemDay7.h"
#include "client/rewards/UIRewardPopup.h"
#include "client/sdk/SdkBrenn.h"
#include "client/state/LocalStorage.h"
#include "client/state/PlayerData.h"
#include "client/ui/RegisterView.h"
#include "client/ui/UIExtension.h"
#include "client/ui/UIManager.h"
#include "client/ui/UITipsPopup.h"
#include "engine/async/Awaitables.h"
#include "engine/async/Cancellation.h"
#include "engine/async/TaskScope.h"
#include "engine/core/Log.h"
#include "engine/scene/ObjectGoneException.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace tindra {

void UICheckInPopup::Register(engine::ComponentRegistry& registry) {
    RegisterView<UICheckInPopup>(registry)
        .Field("claimButton", &UICheckInPopup::claimButton)
        .Field("checkInItems", &UICheckInPopup::checkInItems)
        .Field("checkInItemDay7", &UICheckInPopup::checkInItemDay7)
        .Field("buttonText", &UICheckInPopup::buttonText);
}

engine::Task<engine::Handle<UICheckInPopup>> UICheckInPopup::Show(int currentDay) {
    engine::Handle<UICheckInPopup> popup = co_await UIManager::OpenUIAsync<UICheckInPopup>();
    UICheckInPopup& opened = popup.Require();
    // The day must be in place before Fill reads it. Awake leaves the tiles alone because it does
    // not know the day.
    opened.m_currentDay = currentDay <= 0 ? 1 : currentDay;
    opened.Fill();
    co_return popup;
}

void UICheckInPopup::Awake() {
    UIBasePopup::Awake();
    AwakeAnimation();
    if (engine::Button* button = claimButton.Get()) {
        UIExtension::AddButtonClickListenner(
            *button,
            [this] {
                // The claim outlives the popup: it closes it, then shows what was paid.
                if (UIManager* manager = UIManager::Instance())
                    engine::Spawn(manager->Scope(), ClaimAsync(engine::Handle<UICheckInPopup>(this)));
            },
            *this);
    }
}

void UICheckInPopup::Fill() {
    const auto& rules = CheckInData::Instance().CheckInRewardRules;
    for (std::size_t i = 0; i < checkInItems.size(); ++i) {
        UICheckInItem* item = checkInItems[i].Get();
        if (item == nullptr) continue;
        // Tile 0 stands for day 1. With m_currentDay at 3, tiles 0 and 1 are Checked, tile 2 is
        // Checking and the later ones UnCheck.
        const int day = static_cast<int>(i) + 1;
        item->SetStatus(day < m_currentDay    ? E_CheckInStatus::Checked
                        : day == m_currentDay ? E_CheckInStatus::Checking
                                              : E_CheckInStatus::UnCheck);
        // A tile past the ladder's end gets null, which blanks its texts. SetValues uses the
        // pointer only during the call, so it does not matter if the ladder changes later.
        item->SetValues(i < rules.size() ? &rules[i] : nullptr);
    }
    E_CheckInStatus big = m_currentDay < kBigDay    ? E_CheckInStatus::UnCheck
                          : m_currentDay == kBigDay ? E_CheckInStatus::Checking
                                                    : E_CheckInStatus::Checked;
    if (UICheckInItemDay7* tile = checkInItemDay7.Get()) tile->SetStatus(big);
    engine::Text* label = buttonText.Get();
    if (label == nullptr) return;
    // Past the big day neither line applies and the label keeps the text it had.
    if (big == E_CheckInStatus::UnCheck) label->SetText("Claim");
    if (big == E_CheckInStatus::Checking) label->SetText("Reveal Big Bouns");
}

// Static and given a handle, so the coroutine can go on after the popup has closed. An answer
// without a value leaves the popup open and changes no balance.
engine::Task<void> UICheckInPopup::ClaimAsync(engine::Handle<UICheckInPopup> self) {
    std::optional<CheckInResponseData> paid;
    bool lost = false;
    try {
        paid = co_await CheckInServerManager::RequestCheckInData();
    } catch (const engine::ObjectGoneException&) {
        // Rethrown ahead of the next handler, so an object that has gone away does not bring up
        // the network tips.
        throw;
    } catch (const engine::OperationCanceledException& error) {
        engine::Debug::LogWarning(std::string("check-in claim failed: ") + error.what());
        // A handler may not contain co_await, so the failure is only noted here and dealt with
        // after the block.
        lost = true;
    }
    if (lost) {
        // The tips popup queues behind this one, so this one steps aside and the tips' button brings it
        // back for another try.
        UICheckInPopup& popup = self.Require();
        // Copied before Close, and captured by value, since the tips' button may be pressed when
        // this popup no longer exists.
        const int day = popup.m_currentDay;
        popup.Close();
        co_await UITipsPopup::Show(E_UITipsPopupType::NetWork, [day] {
            if (UIManager* manager = UIManager::Instance())
                engine::Spawn(manager->Scope(), IgnoreResult(Show(day)));
        });
        co_return;
    }
    if (!paid) co_return;
    self.Require().Close();
    PlayerData& player = PlayerData::Instance();
    // These take the totals from the answer, not a sum made here. The displayed ViewCoin and
    // ViewCash are left to the step that shows the reward.
    player.Coin() = paid->current_coins;
    player.Cash() = paid->current_cash;
    co_await ShowPaid(std::move(*paid));
}

engine::Task<void> UICheckInPopup::ShowPaid(CheckInResponseData paid) {
    std::vector<RewardItem> items;
    // Type 0 becomes coins, any other number cash.
    for (const CheckInResponseRewardData& reward : paid.reward_list)
        items.emplace_back(reward.reward, reward.reward_type == 0 ? E_RewardType::Coin : E_RewardType::Cash);
    engine::Handle<UIRewardPopup> popup;
    // Only one or two rewards open a popup; any other count, such as 0 or 3, goes straight to the
    // balances below.
    if (items.size() == 2) {
        popup = co_await UIRewardPopup::Show(items, E_InterSource::signReward, false);
    } else if (items.size() == 1) {
        popup = co_await UIRewardPopup::Show(items.front(), E_InterSource::signReward, false);
    } else {
        // No popup moves the shown balances here, so they take the paid ones at once.
        PlayerData& player = PlayerData::Instance();
        player.ViewCoin() = paid.current_coins;
        player.ViewCash() = paid.current_cash;
        co_return;
    }
    // The popup may already be gone, and then there is nothing to wait for. Otherwise the claim's
    // task runs on until the player has closed it.
    if (UIRewardPopup* open = popup.Get()) co_await open->WaitForClose();
}

// `adListener` is captured by reference, so the caller must keep that object in place while the
// listener is registered. `owner` is held by handle and may go away earlier.
void UICheckInPopup::ShowAfterLogin(engine::Component& owner, engine::Subscription& adListener) {
    CheckInData& data = CheckInData::Instance();
    if (data.CanCheckIn().Value() != 1) return;
    if (LocalStorage::GoldTutorialShowed()) {
        // With CheckInDay at 2 the popup opens for day 3 and shows the first two tiles as claimed.
        owner.StartTask(IgnoreResult(Show(data.CheckInDay().Value() + 1)));
        return;
    }
    // The first play's tutorial ends with an advertisement; the check-in waits until it has closed.
    adListener = SdkBrenn::SetAdStateListener(
        [target = engine::Handle<engine::Component>(owner), &adListener](E_AdState state, E_AdType) {
            engine::Component* live = target.Get();
            // The owner is tested before `adListener` is touched, which matters when the owner is
            // also what holds the subscription.
            if (state != E_AdState::Closed || live == nullptr || !adListener.IsActive()) return;
            // Disposed before the popup is started, so a second closed advertisement cannot open
            // it again. After this line only the local `live` is used, none of the captures.
            adListener.Dispose();
            live->StartTask(ShowLater());
        });
}

// Drops the handle to give the plain void task that the callers start. Taking the task by value
// keeps it alive in this frame until the opening is done.
engine::Task<void> UICheckInPopup::IgnoreResult(engine::Task<engine::Handle<UICheckInPopup>> opening) {
    co_await std::move(opening);
}

engine::Task<void> UICheckInPopup::ShowLater() {
    co_await engine::NextFrame();
    co_await engine::NextFrame();
    // The day is read after the wait, so a value that changed while the advertisement ran is the
    // one used.
    co_await Show(CheckInData::Instance().CheckInDay().Value() + 1);
}

}  // namespace tindra

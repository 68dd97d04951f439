/*
 * Fills the tab with the invitation state and handles its buttons, the toast and offer wall coins.
 * Awake wires controls and subscriptions; Start then fetches the invitation state once, and
 * ShowInviteInfo stores it and decides which invite controls are visible. Code entry and reward
 * claim share m_Requesting, so only one of their requests is in flight at a time, and both pay out
 * through ShowPaidTokens. After a wait the coroutines reach the page through a handle, because it
 * may have been destroyed meanwhile.
 */
#include "client/community/UIGifts.h"

#include <exception>
#include <utility>

#include "client/community/InviteServerManager.h"
#include "client/community/UIInviteFriend.h"
#include "client/community/UILeaderBoard.h"
#include "client/core/GlobalEvents.h"
#include "client/net/ServerManager.h"
#include "client/net/TokenInvalidException.h"
#include "client/rewards/UIRewardPopup.h"
#include "client/sdk/OfferWallServerManager.h"
#include "client/state/PlayerData.h"
#include "client/ui/RegisterView.h"
#include "client/ui/UIExtension.h"
#include "client/ui/UIManager.h"
#include "client/ui/UITipsPopup.h"
#include "engine/core/Log.h"
#include "engine/platform/ApplicationFocus.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ObjectGoneException.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

namespace tindra {

namespace {

// Takes null so that callers can pass a handle's Get() straight in; a handle with nothing behind
// it turns the call into a no-op.
void SetActive(engine::GameObject* object, bool active) {
    if (object != nullptr) object->SetActive(active);
}

engine::Task<void> OpenTaskList() {
    try {
        co_await UIBase::OpenUIAsync("UITask", {});
    } catch (const engine::ObjectGoneException&) {
        // Rethrown, not logged: an object that went away during the wait ends the task and does
        // not count as a failed opening.
        throw;
    } catch (const std::exception& error) {
        engine::Debug::LogError(std::string("task list did not open: ") + error.what());
    }
}

engine::Task<void> ShowOfferWallCoins(int amount) {
    co_await UIRewardPopup::Show(RewardItem(static_cast<float>(amount), E_RewardType::Coin),
                                 E_InterSource::offerWallReward, false);
}

engine::Task<void> ShowNetworkTips() {
    co_await UITipsPopup::Show(E_UITipsPopupType::NetWork);
}

// The main page follows a login; without one there is no player to ask the server about.
bool LoggedIn() {
    return ServerManager::LastUserInfo() != nullptr;
}

void AskOfferWallResults() {
    if (LoggedIn()) OfferWallServerManager::AskForResults(false);
}

// Runs the task in the UIManager's scope, so it does not end with this tab. Without a manager the
// task is dropped and nothing is shown.
void StartInManager(engine::Task<void> task) {
    if (UIManager* manager = UIManager::Instance()) manager->StartTask(std::move(task));
}

}  // namespace

void UIGifts::Register(engine::ComponentRegistry& registry) {
    RegisterView<UIGifts>(registry)
        .Field("buttonGifts", &UIGifts::buttonGifts)
        .Field("buttonLuckyWinner", &UIGifts::buttonLuckyWinner)
        .Field("buttonLeaderBoard", &UIGifts::buttonLeaderBoard)
        .Field("buttonInvite", &UIGifts::buttonInvite)
        .Field("inviteRewardButton", &UIGifts::inviteRewardButton)
        .Field("inviteCodeBox", &UIGifts::inviteCodeBox)
        .Field("inviteBGImage", &UIGifts::inviteBGImage)
        .Field("inviteInputField", &UIGifts::inviteInputField)
        .Field("placeholderText", &UIGifts::placeholderText)
        .Field("expireText", &UIGifts::expireText)
        .Field("toastTransform", &UIGifts::toastTransform)
        .Field("toastText", &UIGifts::toastText)
        .Field("inviteSubmitButton", &UIGifts::inviteSubmitButton);
}

void UIGifts::Awake() {
    UIMainTabPage::Awake();
    if (engine::Button* button = buttonLuckyWinner.Get()) {
        button->Owner().SetActive(true);
        UIExtension::AddButtonClickListenner(
            *button, [] { StartInManager(OpenTaskList()); }, *this);
    }
    if (engine::Button* button = buttonLeaderBoard.Get())
        UIExtension::AddButtonClickListenner(
            *button, [this] { OnLeaderBoardClick(); }, *this);
    if (engine::Button* button = buttonInvite.Get())
        UIExtension::AddButtonClickListenner(
            *button, [this] { OnInviteClick(); }, *this);
    if (engine::Button* button = inviteSubmitButton.Get())
        UIExtension::AddButtonClickListenner(
            *button, [this] { OnInviteSubmitClick(); }, *this);
    if (engine::Button* button = inviteRewardButton.Get())
        UIExtension::AddButtonClickListenner(
            *button, [this] { OnInviteRewardClick(); }, *this);
    if (engine::InputField* field = inviteInputField.Get()) field->SetCharacterLimit(kCodeMaxLength);
    SetActive(toastTransform.Get(), false);
    // Captures nothing from the tab, and the popup runs in the manager, so coins are announced
    // even while another tab is in front, for as long as the subscription is held.
    m_Subscriptions.push_back(GlobalEvents::OnOfferWallAddCoin.Subscribe(
        [](int amount) { StartInManager(ShowOfferWallCoins(amount)); }));
    // This handler does capture the tab, so its subscription must not outlive it.
    m_Subscriptions.push_back(engine::ApplicationFocus::OnFocusChanged.Subscribe(
        [this](bool focused) { OnFocusChanged(focused); }));
}

void UIGifts::Start() {
    // Without a login m_inviteInfo stays empty, so clicks on the invite button and on code
    // submission do nothing.
    if (!LoggedIn()) {
        engine::Debug::LogWarning("gifts tab started before a login: no invitation state");
        return;
    }
    StartTask(InitInvite());
}

void UIGifts::OnDestroy() {
    // Comes first, so that no focus or coin event reaches a tab that is being torn down.
    m_Subscriptions.clear();
    m_ToastTimer.Dispose();
    UIMainTabPage::OnDestroy();
}

void UIGifts::OnEnter() {
    UIMainTabPage::OnEnter();
    AskOfferWallResults();
}

void UIGifts::OnFocusChanged(bool focused) {
    // Losing focus needs no work, and a tab that is not in front asks again in OnEnter when it is
    // opened.
    if (!focused || !IsCurrentPage) return;
    AskOfferWallResults();
    // The offer wall holds its button while it is in front; back in the game it may be pressed again.
    if (engine::Button* button = buttonGifts.Get()) button->SetInteractable(true);
}

void UIGifts::OnLeaderBoardClick() {
    UILeaderBoard::Open();
}

engine::Task<void> UIGifts::InitInvite() {
    engine::Handle<UIGifts> self(this);
    std::optional<InviteInfoResponse> info;
    try {
        info = co_await InviteServerManager::RequestInviteInfo();
    } catch (const TokenInvalidException&) {
        co_return;
    } catch (const engine::ObjectGoneException&) {
        throw;
    } catch (const std::exception& error) {
        // The tab keeps its template's look; the invite buttons wait for the info they need.
        engine::Debug::LogWarning(std::string("invite info failed: ") + error.what());
        co_return;
    }
    if (!info) co_return;
    self.Require().ShowInviteInfo(*info);
}

void UIGifts::ShowInviteInfo(const InviteInfoResponse& info) {
    // Kept because the invite page is opened with this data, and a code can be submitted only once
    // it is there.
    m_inviteInfo = info;
    if (engine::Text* text = placeholderText.Get())
        text->SetText("Get " + InviteServerManager::FormatTokens(info.be_invited_reward) +
                      " tokens by entering invitation code");
    if (engine::Text* text = expireText.Get())
        text->SetText("Expire in " + std::to_string(info.invite_expire_day) + " days");
    SetActive(inviteCodeBox.Get(), info.has_be_invite_reward == 1);
    // The invite button goes once the quota is used up: 4 of 5 keeps it, 5 of 5 hides it.
    if (engine::Button* button = buttonInvite.Get())
        button->Owner().SetActive(info.current_invite_count < info.max_invite_count);
    // The background image and the reward button are opposites: the button shows while a reward
    // waits to be claimed, the image otherwise.
    const bool waiting = info.has_invite_reward == 1;
    SetActive(inviteBGImage.Get(), !waiting);
    if (engine::Button* button = inviteRewardButton.Get()) button->Owner().SetActive(waiting);
}

void UIGifts::OnInviteClick() {
    if (m_inviteInfo) UIInviteFriend::Open(*m_inviteInfo);
}

void UIGifts::OnInviteSubmitClick() {
    engine::InputField* field = inviteInputField.Get();
    if (field == nullptr || m_Requesting || !m_inviteInfo) return;
    std::string code = field->GetText();
    if (code.empty()) return;
    StartTask(SubmitCode(std::move(code)));
}

void UIGifts::OnInviteRewardClick() {
    if (m_Requesting) return;
    StartTask(ClaimInviteReward());
}

void UIGifts::ShowToast(const std::string& text) {
    if (engine::Text* label = toastText.Get()) label->SetText(text);
    SetActive(toastTransform.Get(), true);
    // The timer captures a copy of the handle and not the tab, so a toast that is gone by then is
    // skipped. Replacing m_ToastTimer drops the earlier deadline: after messages at 0 s and 1 s
    // the area hides at 2.5 s.
    engine::Handle<engine::GameObject> toast = toastTransform;
    m_ToastTimer = engine::Timers::Once(kToastSeconds, [toast] { SetActive(toast.Get(), false); });
}

// Takes the code by value because the text must live in the coroutine across the wait. An invalid
// token or a network failure falls through to the common end, where m_Requesting is cleared before
// the answer is looked at.
engine::Task<void> UIGifts::SubmitCode(std::string code) {
    engine::Handle<UIGifts> self(this);
    m_Requesting = true;
    std::optional<protocol::ServerResponse<InviteRewardData>> response;
    try {
        response =
            co_await InviteServerManager::RequestInviteReward(InviteServerManager::kTypeEnterCode, code);
    } catch (const TokenInvalidException&) {
    } catch (const engine::ObjectGoneException&) {
        throw;
    } catch (const std::exception& error) {
        engine::Debug::LogWarning(std::string("invite code entry failed: ") + error.what());
        // co_await is not allowed inside a catch block, so the tips start as a task of their own.
        StartInManager(ShowNetworkTips());
    }
    UIGifts& page = self.Require();
    page.m_Requesting = false;
    if (!response) co_return;
    const int result = response->code;
    if (result == protocol::kCodeOk) {
        co_await page.ShowPaidTokens(response->data);
        // The page is looked up again, since ShowPaidTokens waits until the popup closes and the
        // tab may be gone by then.
        SetActive(self.Require().inviteCodeBox.Get(), false);
        co_return;
    }
    // These three refusals leave the typed code in the field; other refusals clear it. The toast
    // follows in both cases.
    if (result != InviteServerManager::kCodeUnknown && result != InviteServerManager::kCodeFull &&
        result != InviteServerManager::kCodeOwnCode) {
        if (engine::InputField* field = page.inviteInputField.Get()) field->SetText("");
    }
    page.ShowToast(InviteServerManager::RefusalText(result, response->msg));
}

engine::Task<void> UIGifts::ClaimInviteReward() {
    engine::Handle<UIGifts> self(this);
    m_Requesting = true;
    std::optional<protocol::ServerResponse<InviteRewardData>> response;
    try {
        response = co_await InviteServerManager::RequestInviteReward(InviteServerManager::kTypeClaim, "");
    } catch (const TokenInvalidException&) {
    } catch (const engine::ObjectGoneException&) {
        throw;
    } catch (const std::exception& error) {
        engine::Debug::LogWarning(std::string("invite reward claim failed: ") + error.what());
        StartInManager(ShowNetworkTips());
    }
    UIGifts& page = self.Require();
    page.m_Requesting = false;
    // A refused claim ends without a toast and leaves the reward button in place for another
    // press.
    if (!response || response->code != protocol::kCodeOk) co_return;
    co_await page.ShowPaidTokens(response->data);
    // Repeats the no-reward look of ShowInviteInfo by hand, because the invitation state is not
    // fetched again after a claim.
    UIGifts& after = self.Require();
    SetActive(after.inviteBGImage.Get(), true);
    if (engine::Button* button = after.inviteRewardButton.Get()) button->Owner().SetActive(false);
}

// Takes a reference into the caller's response, so the caller must keep that alive and co_await
// this directly.
engine::Task<void> UIGifts::ShowPaidTokens(const InviteRewardData& data) {
    // The total reported by the server replaces the balance; the reward is not added locally. This
    // happens before the popup, so the balance is up to date even if the popup does not open.
    PlayerData::Instance().Coin().SetValue(data.current_coins);
    engine::Handle<UIRewardPopup> popup = co_await UIRewardPopup::Show(
        RewardItem(data.reward, E_RewardType::Coin), E_InterSource::inviteReward, false);
    if (UIRewardPopup* open = popup.Get()) co_await open->WaitForClose();
}

}  // namespace tindra

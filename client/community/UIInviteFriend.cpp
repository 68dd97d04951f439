/*
 * Shows the player's invitation code and copies it on request. Open starts a task in the UIManager
 * that waits for the page and then hands it the invitation data, which ShowInfo puts into the
 * labels. Both SetInviteInfo and Start call ShowInfo, so the labels are filled whichever of them
 * runs last. The tip shown after copying also runs in the manager, apart from the page.
 */
#include "client/community/UIInviteFriend.h"

#include <string>
#include <utility>

#include "client/community/InviteServerManager.h"
#include "client/core/Format.h"
#include "client/mall/UICopyTipPopup.h"
#include "client/ui/RegisterView.h"
#include "client/ui/UIExtension.h"
#include "client/ui/UIManager.h"
#include "engine/async/Awaitables.h"
#include "engine/platform/Clipboard.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace tindra {

namespace {

engine::Task<void> ShowCopiedTip() {
    engine::Handle<UICopyTipPopup> tip = co_await UICopyTipPopup::Show(std::string(UIInviteFriend::kCopied));
    // Real time, so the tip still closes after 1.5 s when game time is paused or scaled.
    co_await engine::Delay(UIInviteFriend::kCopiedMilliseconds, engine::TimeKind::Realtime);
    // The handle is asked again, because the tip may be gone by the end of the delay.
    if (UICopyTipPopup* open = tip.Get()) open->Close();
}

// The data is taken by value, as it has to last in the coroutine until the page is open.
engine::Task<void> OpenWithInfo(InviteInfoResponse info) {
    engine::Handle<UIInviteFriend> page = co_await UIManager::OpenUIAsync<UIInviteFriend>();
    if (UIInviteFriend* open = page.Get()) open->SetInviteInfo(std::move(info));
}

}  // namespace

void UIInviteFriend::Register(engine::ComponentRegistry& registry) {
    RegisterView<UIInviteFriend>(registry)
        .Field("preInviteEarnCoinText", &UIInviteFriend::preInviteEarnCoinText)
        .Field("inviteCountText", &UIInviteFriend::inviteCountText)
        .Field("inviteDescText", &UIInviteFriend::inviteDescText)
        .Field("inviteCodeText", &UIInviteFriend::inviteCodeText)
        .Field("copyButton", &UIInviteFriend::copyButton)
        .Field("closeButton", &UIInviteFriend::closeButton);
}

void UIInviteFriend::Open(InviteInfoResponse info) {
    if (UIManager* manager = UIManager::Instance()) manager->StartTask(OpenWithInfo(std::move(info)));
}

void UIInviteFriend::Awake() {
    if (engine::Button* button = copyButton.Get())
        UIExtension::AddButtonClickListenner(
            *button, [this] { OnCopyClick(); }, *this);
    if (engine::Button* button = closeButton.Get())
        UIExtension::AddButtonClickListenner(
            *button, [this] { Close(); }, *this);
}

void UIInviteFriend::Start() {
    ShowInfo();
}

void UIInviteFriend::SetInviteInfo(InviteInfoResponse info) {
    m_inviteInfo = std::move(info);
    ShowInfo();
}

void UIInviteFriend::ShowInfo() {
    // Start may come before the data does; the labels then keep their present text until
    // SetInviteInfo.
    if (!m_inviteInfo) return;
    const InviteInfoResponse& info = *m_inviteInfo;
    if (engine::Text* text = preInviteEarnCoinText.Get())
        text->SetText(InviteServerManager::FormatTokens(info.invite_reward));
    // With 3 friends out of 10 this reads (3/10).
    if (engine::Text* text = inviteCountText.Get())
        text->SetText(Format::Composite("({0}/{1})", info.current_invite_count, info.max_invite_count));
    if (engine::Text* text = inviteDescText.Get())
        text->SetText("The friends you invited can also\n get " +
                      InviteServerManager::FormatTokens(info.be_invited_reward) + " tokens");
    if (engine::Text* text = inviteCodeText.Get()) text->SetText(info.InviteCode);
}

void UIInviteFriend::OnCopyClick() {
    // Without data there is no code to copy, and the clipboard is left untouched.
    if (!m_inviteInfo) return;
    engine::Clipboard::SetText(m_inviteInfo->InviteCode);
    // In the manager's scope: the tip closes itself even when the page is left at once.
    if (UIManager* manager = UIManager::Instance()) manager->StartTask(ShowCopiedTip());
}

}  // namespace tindra

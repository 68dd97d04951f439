#pragma once

#include <optional>
#include <string>
#include <vector>

#include "client/community/InviteProtocol.h"
#include "client/ui/main/UIMainTabPage.h"
#include "engine/Forward.h"
#include "engine/async/Task.h"
#include "engine/async/Timers.h"
#include "engine/core/Subscription.h"
#include "engine/scene/Handle.h"

namespace engine {
class InputField;
}

namespace tindra {

/// The gifts tab: the offer wall, the task list (lucky winner), the leaderboard, the player's invitation
/// (invite page, claim of the inviter's reward) and the box where a friend's code is entered. The
/// invitation state is read once, when the tab starts. Main thread only.
class UIGifts : public UIMainTabPage {
public:
    /// Codes are 8 characters; the field takes a little more so pasted spaces still fit.
    static constexpr int kCodeMaxLength = 16;
    static constexpr double kToastSeconds = 1.5;

    static void Register(engine::ComponentRegistry& registry);

    void OnEnter() override;
    void OnLeaderBoardClick();
    void OnInviteClick();
    void OnInviteSubmitClick();
    void OnInviteRewardClick();
    /// Shows `text` in the tab's message area for 1.5 s; a new message restarts the time.
    void ShowToast(const std::string& text);
    const std::optional<InviteInfoResponse>& InviteInfo() const { return m_inviteInfo; }
    /// A code entry or claim is on its way to the server.
    bool Requesting() const { return m_Requesting; }

    engine::Handle<engine::Button> buttonGifts;
    engine::Handle<engine::Button> buttonLuckyWinner;
    engine::Handle<engine::Button> buttonLeaderBoard;
    engine::Handle<engine::Button> buttonInvite;
    engine::Handle<engine::Button> inviteRewardButton;
    /// The box where a friend's code is entered.
    engine::Handle<engine::GameObject> inviteCodeBox;
    engine::Handle<engine::GameObject> inviteBGImage;
    engine::Handle<engine::InputField> inviteInputField;
    engine::Handle<engine::Text> placeholderText;
    engine::Handle<engine::Text> expireText;
    engine::Handle<engine::GameObject> toastTransform;
    engine::Handle<engine::Text> toastText;
    engine::Handle<engine::Button> inviteSubmitButton;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    engine::Task<void> InitInvite();
    void ShowInviteInfo(const InviteInfoResponse& info);
    engine::Task<void> SubmitCode(std::string code);
    engine::Task<void> ClaimInviteReward();
    /// The inviter's reward or a friend's bonus paid: balances, then the reward popup until it closes.
    engine::Task<void> ShowPaidTokens(const InviteRewardData& data);
    void OnFocusChanged(bool focused);

    std::optional<InviteInfoResponse> m_inviteInfo;
    bool m_Requesting = false;
    engine::TimerHandle m_ToastTimer;
    std::vector<engine::Subscription> m_Subscriptions;
};

}  // namespace tindra

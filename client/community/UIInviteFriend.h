#pragma once

#include <optional>
#include <string_view>

#include "client/community/InviteProtocol.h"
#include "client/ui/UIBasePage.h"
#include "engine/Forward.h"
#include "engine/async/Task.h"
#include "engine/scene/Handle.h"

namespace tindra {

/// The page that shares the player's invitation code: what an invitation earns, how many friends used
/// the code, and a copy button. Template "Prefabs/UI/UIInviteFriend". Main thread only.
class UIInviteFriend : public UIBasePage {
public:
    static constexpr std::string_view kCopied = "Copy Successful!";
    static constexpr int kCopiedMilliseconds = 1500;

    static void Register(engine::ComponentRegistry& registry);
    /// Opens the page with `info` in the UI manager's scope.
    static void Open(InviteInfoResponse info);
    /// Fills the page; called before it starts.
    void SetInviteInfo(InviteInfoResponse info);
    void OnCopyClick();

    engine::Handle<engine::Text> preInviteEarnCoinText;
    engine::Handle<engine::Text> inviteCountText;
    engine::Handle<engine::Text> inviteDescText;
    engine::Handle<engine::Text> inviteCodeText;
    engine::Handle<engine::Button> copyButton;
    engine::Handle<engine::Button> closeButton;

protected:
    void Awake() override;
    void Start() override;

private:
    void ShowInfo();

    std::optional<InviteInfoResponse> m_inviteInfo;
};

}  // namespace tindra

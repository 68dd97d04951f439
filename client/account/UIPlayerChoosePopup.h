#pragma once

#include <string>

#include "client/net/LoginProtocol.h"
#include "client/ui/UIBasePopup.h"
#include "engine/Forward.h"
#include "engine/async/Task.h"
#include "engine/scene/Handle.h"

namespace engine {
class Toggle;
}

namespace tindra {

/// The choice when the Facebook id already has a game account: the Facebook account or the guest one.
/// Keeping the guest closes it; taking the Facebook account clears the local store (the access token
/// included), keeps the id and the two tutorial marks, and restarts from "Splash".
/// Template "Prefabs/UI/UIPlayerChoosePopup". Main thread only.
class UIPlayerChoosePopup : public UIBasePopup {
public:
    static void Register(engine::ComponentRegistry& registry);

    /// Fills the Facebook toggle from `bind_info`, the guest toggle from `guess_info`, and keeps `fbId`.
    void Init(const LoginProtocol::BindAccountResponse& response, std::string fbId);

    engine::Handle<engine::Toggle> fbToggle;
    engine::Handle<engine::Toggle> guestToggle;
    engine::Handle<engine::Button> playButton;
    std::string fbId;

protected:
    void Awake() override;
    /// The choice must be made: the back key leaves the popup open.
    void OnBackKey() override {}

private:
    void Fill(engine::Toggle* toggle, const LoginProtocol::AccountInfo& account);
    engine::Task<void> LoadAvatar(engine::Handle<engine::GameObject> target, std::string avatar);
    void OnPlay();
};

}  // namespace tindra

#pragma once

#include "client/ui/UIBasePopup.h"
#include "engine/Forward.h"
#include "engine/scene/Handle.h"

namespace tindra {

/// The popup shown when the server rejected the access token: its one button logs in again
/// (ServerManager::ReLogin: clears the token and reloads "Splash"). A queued popup; stays open on the
/// back key, since the game cannot go on without a login. Template "Prefabs/UI/UIReloginPopup". Main thread.
class UIReloginPopup : public UIBasePopup {
public:
    /// Registers the view and its fields for templates.
    static void Register(engine::ComponentRegistry& registry);

    engine::Handle<engine::Button> buttonRelogin;

protected:
    void Awake() override;
    void OnBackKey() override {}
};

}  // namespace tindra

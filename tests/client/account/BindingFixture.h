/*
 * Sets up what the account tests share: registered game components, a splash scene that only bumps
 * a counter, and a scripted login provider installed in the static SdkFB. The fixture and SdkFB
 * hold the same provider object, so a test that changes it before starting a flow changes what
 * that flow's login returns.
 */
#pragma once

#include <memory>
#include <string>

#include "client/account/SdkFB.h"
#include "client/core/startup/RegisterGameComponents.h"
#include "client/net/LoginProtocol.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/async/TaskScope.h"
#include "engine/scene/SceneManager.h"
#include "tests/client/account/FakeFacebookProvider.h"
#include "tests/client/net/GameServerFixture.h"

namespace tindra::testing {

inline constexpr const char* kFailedPopup = "Canvas_Popup/UIFBFailedPopup";
inline constexpr const char* kChoosePopup = "Canvas_Popup/UIPlayerChoosePopup";
inline constexpr const char* kTipsPopup = "Canvas_Popup/UITipsPopup";

/// The game's views and a fake Facebook SDK logged in as "fb-1", against the loopback game server;
/// "Splash" only counts its loads.
class BindingFixture : public GameServerFixture {
protected:
    BindingFixture() {
        RegisterGameComponents(engine::ComponentRegistry::Global());
        engine::SceneManager::RegisterScene("Splash", [this](engine::Scene&) { ++splashLoads; });
        fake->login.user_id = "fb-1";
        SdkFB::SetProvider(fake);
    }
    ~BindingFixture() override { SdkFB::SetProvider(nullptr); }

    // False both for a view that was never created and for one that exists but is inactive, so a
    // check for a closed popup does not depend on how closing is done.
    static bool Open(const char* path) {
        engine::GameObject* view = engine::testing::TestHost::Find(path);
        return view != nullptr && view->ActiveInHierarchy();
    }
    int Count(const std::string& path) const {
        int count = 0;
        for (const ReceivedPost& post : Received()) count += post.path == path ? 1 : 0;
        return count;
    }

    std::shared_ptr<FakeFacebookProvider> fake = std::make_shared<FakeFacebookProvider>();
    engine::TaskScope scope;
    int splashLoads = 0;
};

}  // namespace tindra::testing

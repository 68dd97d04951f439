#pragma once

#include "client/ui/UIBasePage.h"
#include "engine/Forward.h"
#include "engine/core/Subscription.h"
#include "engine/scene/Handle.h"

namespace tindra {

/// The page that offers the Facebook login. Its button starts the binding, which outlives the page, and
/// closes the page at once; the close button (and the back key) only close it.
/// Template "Prefabs/UI/UIFaceBookBindPage". Main thread only.
class UIFaceBookBindPage : public UIBasePage {
public:
    /// Opens the page in the UI manager's scope, so the caller may close meanwhile.
    static void Open();
    static void Register(engine::ComponentRegistry& registry);

    engine::Handle<engine::Button> loginButton;
    engine::Handle<engine::Button> closeButton;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Subscription m_BackKey;
};

}  // namespace tindra

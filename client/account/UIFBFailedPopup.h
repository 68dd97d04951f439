#pragma once

#include "client/ui/UIBasePopup.h"
#include "engine/Forward.h"
#include "engine/scene/Handle.h"

namespace tindra {

/// Tells the player the Facebook login failed; OK closes it. Template "Prefabs/UI/UIFBFailedPopup".
/// Main thread only.
class UIFBFailedPopup : public UIBasePopup {
public:
    static void Register(engine::ComponentRegistry& registry);

    engine::Handle<engine::Button> okButton;

protected:
    void Awake() override;
};

}  // namespace tindra

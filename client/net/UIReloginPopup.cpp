/*
 * Connects the popup's button to ServerManager::ReLogin on waking, then calls AwakeAnimation. If
 * the button handle resolves to null, only the listener is skipped and the animation call still
 * runs.
 */
#include "client/net/UIReloginPopup.h"

#include "client/net/ServerManager.h"
#include "client/ui/RegisterView.h"
#include "client/ui/UIExtension.h"
#include "engine/ui/Button.h"

namespace tindra {

void UIReloginPopup::Awake() {
    if (auto* button = buttonRelogin.Get())
        UIExtension::AddButtonClickListenner(
            *button, [] { ServerManager::ReLogin(); }, *this);
    AwakeAnimation();
}

void UIReloginPopup::Register(engine::ComponentRegistry& registry) {
    RegisterView<UIReloginPopup>(registry).Field("buttonRelogin", &UIReloginPopup::buttonRelogin);
}

}  // namespace tindra

/*
 * Closes the failed-login popup from its OK button, calls AwakeAnimation once the popup awakes,
 * and registers the button as the "okButton" field.
 */
#include "client/account/UIFBFailedPopup.h"

#include "client/ui/RegisterView.h"
#include "client/ui/UIExtension.h"
#include "engine/ui/Button.h"

namespace tindra {

void UIFBFailedPopup::Awake() {
    if (auto* button = okButton.Get())
        UIExtension::AddButtonClickListenner(
            *button, [this] { Close(); }, *this);
    AwakeAnimation();
}

void UIFBFailedPopup::Register(engine::ComponentRegistry& registry) {
    RegisterView<UIFBFailedPopup>(registry).Field("okButton", &UIFBFailedPopup::okButton);
}

}  // namespace tindra

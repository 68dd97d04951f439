/*
 * Runs the page that leads to the Facebook login. Awake wires the two buttons once, while the back
 * key is subscribed from OnEnable to OnDisable, so a disabled page does not react to it. The login
 * click and the back key both check IsClosed first.
 */
#include "client/account/UIFaceBookBindPage.h"

#include "client/account/FacebookBinding.h"
#include "client/ui/RegisterView.h"
#include "client/ui/UIExtension.h"
#include "client/ui/UIManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"

namespace tindra {

void UIFaceBookBindPage::Awake() {
    if (auto* button = loginButton.Get())
        UIExtension::AddButtonClickListenner(
            *button,
            [this] {
                // Without this check, another click on a page already closed would call Start
                // again.
                if (IsClosed()) return;
                FacebookBinding::Start();
                Close();
            },
            *this);
    if (auto* button = closeButton.Get())
        UIExtension::AddButtonClickListenner(
            *button, [this] { Close(); }, *this);
}

void UIFaceBookBindPage::OnEnable() {
    UIBasePage::OnEnable();
    if (auto* events = engine::EventSystem::Current())
        m_BackKey = events->OnBackKey([this] {
            if (!IsClosed()) Close();
        });
}

void UIFaceBookBindPage::OnDisable() {
    // Dropped before the base class is disabled, the reverse of the order in OnEnable.
    m_BackKey.Dispose();
    UIBasePage::OnDisable();
}

void UIFaceBookBindPage::Open() {
    if (UIManager* manager = UIManager::Instance())
        manager->StartTask(UIManager::OpenUIAsync<UIFaceBookBindPage>());
}

void UIFaceBookBindPage::Register(engine::ComponentRegistry& registry) {
    RegisterView<UIFaceBookBindPage>(registry)
        .Field("loginButton", &UIFaceBookBindPage::loginButton)
        .Field("closeButton", &UIFaceBookBindPage::closeButton);
}

}  // namespace tindra

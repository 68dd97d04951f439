/*
 * Turns a button press into the result of an awaited task. Ask opens the popup, fills in its texts
 * and waits for the close, while the two buttons wired in Awake go through Answer, which stores
 * the choice and closes. The two sides share one flag that starts false, so a close without an
 * answer counts as a refusal.
 */
#include "client/ui/UIConfirmPopup.h"

#include <utility>

#include "client/ui/RegisterView.h"
#include "client/ui/UIExtension.h"
#include "client/ui/UIManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace tindra {

void UIConfirmPopup::Register(engine::ComponentRegistry& registry) {
    RegisterView<UIConfirmPopup>(registry)
        .Field("textTitle", &UIConfirmPopup::textTitle)
        .Field("textMessage", &UIConfirmPopup::textMessage)
        .Field("buttonConfirm", &UIConfirmPopup::buttonConfirm)
        .Field("textConfirm", &UIConfirmPopup::textConfirm)
        .Field("buttonCancel", &UIConfirmPopup::buttonCancel)
        .Field("textCancel", &UIConfirmPopup::textCancel);
}

engine::Task<bool> UIConfirmPopup::Ask(std::string title, std::string message, std::string confirm,
                                       std::string cancel) {
    engine::Handle<UIConfirmPopup> popup = co_await UIManager::OpenUIAsync<UIConfirmPopup>();
    UIConfirmPopup* shown = popup.Get();
    // The popup may already be gone when the open completes; that also counts as a refusal.
    if (shown == nullptr) co_return false;
    // A template may leave out a label; its text is then skipped.
    auto set = [](engine::Handle<engine::Text> text, std::string value) {
        if (engine::Text* label = text.Get()) label->SetText(std::move(value));
    };
    set(shown->textTitle, std::move(title));
    set(shown->textMessage, std::move(message));
    set(shown->textConfirm, std::move(confirm));
    set(shown->textCancel, std::move(cancel));
    // Copied before the wait, because the popup and its member may be destroyed by the time the
    // result is read.
    std::shared_ptr<bool> confirmed = shown->m_Confirmed;
    co_await shown->WaitForClose();
    co_return *confirmed;
}

void UIConfirmPopup::Awake() {
    AwakeAnimation();
    if (engine::Button* button = buttonConfirm.Get())
        UIExtension::AddButtonClickListenner(
            *button, [this] { Answer(true); }, *this);
    if (engine::Button* button = buttonCancel.Get())
        UIExtension::AddButtonClickListenner(
            *button, [this] { Answer(false); }, *this);
}

void UIConfirmPopup::Answer(bool confirmed) {
    // One answer per opening; the back key (a cancel) goes through the default close.
    if (m_Answered || IsClosed()) return;
    // The result is stored before Close, since closing is what lets Ask go on and read it.
    m_Answered = true;
    *m_Confirmed = confirmed;
    Close();
}

}  // namespace tindra

/*
 * Sends the player's text to the server. A change of the input updates the count, which switches
 * the submit button and writes the hint. A click goes through OnSubmit to the Submit coroutine,
 * which ends in a toast and Close, or in a popup whose callback calls OnSubmit again. m_Sending is
 * set while the request runs and holds off a second submit and the back key. The page may be
 * destroyed during an await, so Submit reaches it through a handle afterwards.
 */
#include "client/account/UIFeedback.h"

#include <exception>
#include <utility>

#include "client/net/ServerManager.h"
#include "client/net/TokenInvalidException.h"
#include "client/ui/RegisterView.h"
#include "client/ui/UIExtension.h"
#include "client/ui/UIManager.h"
#include "client/ui/UITipsPopup.h"
#include "client/ui/UIToastPopup.h"
#include "engine/core/Log.h"
#include "engine/render/Color.h"
#include "engine/scene/ObjectGoneException.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/detail/Utf8.h"
#include "protocol/ServerResponse.h"

namespace tindra {

namespace {

constexpr engine::Color kHintGrey{0.6f, 0.6f, 0.6f, 1.0f};
constexpr engine::Color kHintRed{1.0f, 0.0f, 0.0f, 1.0f};

}  // namespace

void UIFeedback::Awake() {
    if (auto* input = TxtInput.Get()) {
        input->SetCharacterLimit(kMaxLength);
        m_TextChanged = input->OnValueChanged().Subscribe([this](const std::string& text) {
            // Counted with Utf8Length instead of size(), as one character can take several bytes
            // in UTF-8.
            SetInputTextCount(static_cast<std::int32_t>(engine::detail::Utf8Length(text)));
        });
    }
    if (auto* button = BtnSubmit.Get())
        UIExtension::AddButtonClickListenner(
            *button, [this] { OnSubmit(); }, *this);
    if (auto* button = BtnBack.Get())
        UIExtension::AddButtonClickListenner(
            *button, [this] { Close(); }, *this);
    // Until the first change arrives, submit is disabled and the hint reads "0/1000".
    SetInputTextCount(0);
}

void UIFeedback::OnEnable() {
    UIBasePage::OnEnable();
    if (auto* events = engine::EventSystem::Current())
        m_BackKey = events->OnBackKey([this] {
            if (!IsClosed() && !m_Sending) Close();
        });
}

void UIFeedback::OnDisable() {
    m_BackKey.Dispose();
    UIBasePage::OnDisable();
}

// The text subscription is made once in Awake, so it ends here; dropped in OnDisable, it would not
// come back with the next OnEnable.
void UIFeedback::OnDestroy() {
    m_TextChanged.Dispose();
    UIBasePage::OnDestroy();
}

void UIFeedback::SetInputTextCount(std::int32_t count) {
    m_InputTextCount = count;
    if (auto* button = BtnSubmit.Get()) button->SetInteractable(count > 0);
    if (auto* hint = LblLimitCount.Get()) {
        // A count of 999 gives "999/1000" in grey, 1000 gives "1000/1000" in red.
        hint->SetText(std::to_string(count) + "/" + std::to_string(kMaxLength));
        hint->SetColor(count < kMaxLength ? kHintGrey : kHintRed);
    }
}

void UIFeedback::OnSubmit() {
    engine::InputField* input = TxtInput.Get();
    // The retry callback comes here too, without passing the button, so the button's disabled
    // state alone would not be enough.
    if (input == nullptr || m_Sending || IsClosed() || m_InputTextCount <= 0) return;
    StartTask(Submit(input->GetText()));
}

engine::Task<void> UIFeedback::Submit(std::string text) {
    engine::Handle<UIFeedback> self(this);
    m_Sending = true;
    bool sent = false;
    try {
        protocol::ServerResponse<protocol::EmptyResponse> answer =
            co_await ServerManager::FeedbackAsync(text);
        self.Require();
        // A refused message is not a sent one: it gets the retry like a lost connection.
        if (answer.code != protocol::kCodeOk)
            engine::Debug::LogWarning("Feedback refused with code " + std::to_string(answer.code));
        sent = answer.code == protocol::kCodeOk;
    } catch (const TokenInvalidException&) {
        self.Require().m_Sending = false;
        co_return;  // the re-login popup takes over
    } catch (const engine::ObjectGoneException&) {
        // Passed on, so that a page destroyed during the await ends the task instead of being
        // logged as failed feedback.
        throw;
    } catch (const std::exception& error) {
        engine::Debug::LogWarning(std::string("Feedback failed: ") + error.what());
    }
    // Cleared before the retry is offered, since OnSubmit ignores calls while it is set.
    self.Require().m_Sending = false;
    if (sent) {
        UIToastPopup::Show(std::string(kThanks));
        Close();
        co_return;
    }
    // The callback captures the handle and not `this`: the page may be gone or closed by the time
    // the player answers, and the retry is then dropped.
    engine::Handle<UITipsPopup> tips = co_await UITipsPopup::Show(E_UITipsPopupType::NetWork, [self] {
        UIFeedback* page = self.Get();
        if (page == nullptr || page->IsClosed()) return;
        page->networkPopup = {};
        page->OnSubmit();
    });
    self.Require().networkPopup = tips;
}

void UIFeedback::Open() {
    if (UIManager* manager = UIManager::Instance()) manager->StartTask(UIManager::OpenUIAsync<UIFeedback>());
}

void UIFeedback::Register(engine::ComponentRegistry& registry) {
    RegisterView<UIFeedback>(registry)
        .Field("TxtInput", &UIFeedback::TxtInput)
        .Field("BtnSubmit", &UIFeedback::BtnSubmit)
        .Field("BtnBack", &UIFeedback::BtnBack)
        .Field("LblLimitCount", &UIFeedback::LblLimitCount);
}

}  // namespace tindra

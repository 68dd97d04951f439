/*
 * Runs one popup template that holds three panels: toast, alert and countdown. The static
 * functions open the popup through the queue and then call the matching fill method, which sets
 * the type, shows its own panel and hides the other two. Update does work only for the countdown,
 * polling its function each frame. The timed close, the countdown's end and both buttons all
 * finish in CloseOnce, whose m_Closing flag keeps the popup from giving up its place in the queue
 * twice.
 */
#include "client/ui/UIToastPopup.h"

#include <algorithm>

#include "client/core/Format.h"
#include "client/ui/RegisterView.h"
#include "client/ui/UIExtension.h"
#include "client/ui/UIManager.h"
#include "engine/async/Awaitables.h"
#include "engine/core/Log.h"
#include "engine/render/Color.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace tindra {

namespace {

constexpr int kToastMilliseconds = 2000;
constexpr const char* kDefaultDownTimeFormat = "{0:D2}:{1:D2}";

void SetText(engine::Handle<engine::Text> text, const std::string& value) {
    if (auto* shown = text.Get()) shown->SetText(value);
}

/// Shows the text with `value`, or hides it when there is none (never an empty line). The panel's row
/// that holds it (the text itself, or the scroll view around a message) goes with it, so a hidden text
/// takes no room in the panel's column.
void SetOptionalText(engine::Handle<engine::Text> text, const std::optional<std::string>& value,
                     engine::GameObject* panel) {
    auto* shown = text.Get();
    if (shown == nullptr) return;
    // Acts on the text's own object; the loop below then handles the row around it.
    shown->Owner().SetActive(value.has_value());
    // Climbs from the text to the panel's direct child and switches only that one. With panel >
    // scroll view > viewport > text, the text and viewport are passed over and the scroll view is
    // switched. When the text sits directly in the panel, it is its own row.
    for (engine::GameObject* row = &shown->Owner(); row != nullptr && row != panel; row = row->Parent()) {
        if (row->Parent() == panel) row->SetActive(value.has_value());
    }
    if (value) shown->SetText(*value);
}

// Takes the message by value because Show returns long before the popup's turn may come; a
// reference could dangle by then.
engine::Task<> OpenToast(std::string message) {
    engine::Handle<UIToastPopup> popup = co_await UIBase::OpenUIAsync<UIToastPopup>();
    if (auto* opened = popup.Get()) opened->ShowToast(std::move(message));
}

}  // namespace

void UIToastPopup::Show(std::string message) {
    UIManager* manager = UIManager::Instance();
    // Without a manager there is no scope to run the open in, so the message goes to the log
    // instead.
    if (manager == nullptr) {
        engine::Debug::LogWarning("Toast dropped, no UI manager: " + message);
        return;
    }
    manager->StartTask(OpenToast(std::move(message)));
}

engine::Task<engine::Handle<UIToastPopup>> UIToastPopup::AlertShow(std::optional<std::string> title,
                                                                   std::optional<std::string> message,
                                                                   std::string btnTitle,
                                                                   std::function<void()> action) {
    engine::Handle<UIToastPopup> popup = co_await OpenUIAsync<UIToastPopup>();
    if (auto* opened = popup.Get()) {
        opened->ShowAlert(std::move(title), std::move(message), std::move(btnTitle), std::move(action));
    }
    co_return popup;
}

engine::Task<engine::Handle<UIToastPopup>> UIToastPopup::AlertShow(std::optional<std::string> title,
                                                                   std::string btnTitle,
                                                                   std::function<int()> downTimeAction,
                                                                   std::string format,
                                                                   std::optional<std::string> message) {
    engine::Handle<UIToastPopup> popup = co_await OpenUIAsync<UIToastPopup>();
    // The popup may be gone by the time the open completes; the caller then receives a null handle
    // and the countdown function is never called.
    if (auto* opened = popup.Get()) {
        opened->ShowDownTime(std::move(title), std::move(btnTitle), std::move(downTimeAction),
                             std::move(format), std::move(message));
    }
    co_return popup;
}

void UIToastPopup::Awake() {
    if (auto* button = BtnAction.Get())
        UIExtension::AddButtonClickListenner(
            *button, [this] { OnAlertButton(); }, *this);
    if (auto* button = BtnDownTImeAction.Get())
        UIExtension::AddButtonClickListenner(
            *button, [this] { CloseOnce(); }, *this);
    AwakeAnimation();
}

void UIToastPopup::ShowToast(std::string message) {
    type = UIToastPopupType::Toast;
    ShowOnly(TipsContent.Get());
    SetText(LblMessage, message);
    // Started only now, so time spent waiting in the queue does not count against the two seconds
    // on screen.
    StartTask(CloseAfter(kToastMilliseconds));
}

void UIToastPopup::ShowAlert(std::optional<std::string> title, std::optional<std::string> message,
                             std::string btnTitle, std::function<void()> action) {
    type = UIToastPopupType::Alert;
    DimBackground();
    ShowOnly(PopupContent.Get());
    SetOptionalText(PopupTitle, title, PopupContent.Get());
    SetOptionalText(PopupMessage, message, PopupContent.Get());
    SetText(BtnTitle, btnTitle);
    // Stored for OnAlertButton; an empty function is allowed and makes the button only close.
    m_Action = std::move(action);
}

void UIToastPopup::ShowDownTime(std::optional<std::string> title, std::string btnTitle,
                                std::function<int()> downTimeAction, std::string format,
                                std::optional<std::string> message) {
    type = UIToastPopupType::DownTime;
    DimBackground();
    ShowOnly(DownTimeContent.Get());
    SetOptionalText(DownTimeTitle, title, DownTimeContent.Get());
    SetOptionalText(DownTimeMessage, message, DownTimeContent.Get());
    SetText(BtnDownTimeTitle, btnTitle);
    DownTimeAction = std::move(downTimeAction);
    DownTimeFormat = std::move(format);
    // Trial run with the same two integer arguments that RefreshDownTime passes, so a bad format
    // is caught before the first refresh uses it. The result is discarded.
    try {
        (void)Format::Composite(DownTimeFormat, 0, 0);
    } catch (const Format::FormatError& error) {
        // A bad format would fail every frame; fall back once, loudly.
        engine::Debug::LogError(std::string("Countdown format refused, using the default: ") + error.what());
        DownTimeFormat = kDefaultDownTimeFormat;
    }
    // Fills the label now instead of leaving the template's text until the next Update. A first
    // reading of zero or less closes the popup right here.
    RefreshDownTime();
}

void UIToastPopup::Update() {
    // The type starts as Toast, so nothing is polled until ShowDownTime has set the countdown up.
    if (type == UIToastPopupType::DownTime) RefreshDownTime();
}

void UIToastPopup::RefreshDownTime() {
    // Once closing has begun the caller's function is not asked again, even if Update still runs.
    if (!DownTimeAction || m_Closing) return;
    DownTimeSeconds = DownTimeAction();
    // Only the displayed value is clamped; the raw reading stays in DownTimeSeconds. With the
    // default format 125 gives 125 / 60 = 2 and 125 % 60 = 5, shown as 02:05, while -3 shows 00:00
    // and then closes. Minutes do not roll over into hours: 3661 shows 61:01.
    int shown = std::max(DownTimeSeconds, 0);
    SetText(LblDownTime, Format::Composite(DownTimeFormat, shown / 60, shown % 60));
    if (DownTimeSeconds <= 0) CloseOnce();
}

void UIToastPopup::ShowOnly(engine::GameObject* content) {
    for (engine::Handle<engine::GameObject> panel : {TipsContent, PopupContent, DownTimeContent}) {
        // Hides and shows in one pass, so no earlier panel stays visible. A null content matches
        // no panel and hides them all.
        if (auto* object = panel.Get()) object->SetActive(object == content);
    }
}

void UIToastPopup::DimBackground() {
    // The image is looked up on the popup's own object; without one the popup simply opens
    // undimmed.
    if (auto* background = Owner().GetComponent<engine::Image>()) {
        background->SetColor(engine::Color::Black().WithAlpha(0.6f));
        background->SetRaycastTarget(true);
    }
}

void UIToastPopup::OnAlertButton() {
    // Tested before the action as well as in CloseOnce, so a second click during closing cannot
    // run the action again.
    if (m_Closing) return;
    if (m_Action) m_Action();
    CloseOnce();
}

void UIToastPopup::CloseOnce() {
    // The popup queue drops its head on each close, so a second close would release someone else's turn.
    if (m_Closing) return;
    // Set before Close, so a call that comes back here while closing returns at once.
    m_Closing = true;
    Close();
}

engine::Task<> UIToastPopup::CloseAfter(int milliseconds) {
    // Counts scaled time, so the game's time scale stretches or shortens the wait. The token ties
    // the delay to this popup's scope, since the popup can go away earlier.
    co_await engine::Delay(milliseconds, engine::TimeKind::Scaled, Scope().Token());
    CloseOnce();
}

void UIToastPopup::Register(engine::ComponentRegistry& registry) {
    // These strings are the names templates bind to, so they must match the templates letter for
    // letter, including BtnDownTImeAction. Functions and the closing flag are runtime state and
    // are not registered.
    RegisterView<UIToastPopup>(registry)
        .Field("TipsContent", &UIToastPopup::TipsContent)
        .Field("LblMessage", &UIToastPopup::LblMessage)
        .Field("PopupContent", &UIToastPopup::PopupContent)
        .Field("PopupTitle", &UIToastPopup::PopupTitle)
        .Field("PopupMessage", &UIToastPopup::PopupMessage)
        .Field("BtnTitle", &UIToastPopup::BtnTitle)
        .Field("BtnAction", &UIToastPopup::BtnAction)
        .Field("DownTimeContent", &UIToastPopup::DownTimeContent)
        .Field("DownTimeTitle", &UIToastPopup::DownTimeTitle)
        .Field("DownTimeMessage", &UIToastPopup::DownTimeMessage)
        .Field("LblDownTime", &UIToastPopup::LblDownTime)
        .Field("BtnDownTimeTitle", &UIToastPopup::BtnDownTimeTitle)
        .Field("BtnDownTImeAction", &UIToastPopup::BtnDownTImeAction)
        .Field("DownTimeFormat", &UIToastPopup::DownTimeFormat);
}

}  // namespace tindra

/*
 * Shows one of three fixed notices in a single popup template. Show opens the popup, waiting its
 * turn in the popup queue, and then hands the type and the button's action to Fill, which sets
 * texts, pictures and colours. Awake has no part in the content: it only wires the two buttons and
 * starts the opening animation. The action button leads to OnAction, which runs the stored action
 * and closes; the close button closes without running it.
 */
#include "client/ui/UITipsPopup.h"

#include <string>

#include "client/ui/RegisterView.h"
#include "client/ui/UIExtension.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace tindra {

namespace {

struct TipsTexts {
    bool closeShown;
    const char* title;
    const char* text;
    const char* button;
};

TipsTexts ContentOf(E_UITipsPopupType type) {
    switch (type) {
        case E_UITipsPopupType::Video:
            return {false, "Loading Video", "Oops…video is being loaded\nPlease try again later.", "OK"};
        case E_UITipsPopupType::OfferWall:
            return {false, "Loading…", "Opps…Special Gifts are being\nloaded. Please try again later.", "OK"};
        // Leaves the switch for the return below, which also answers for a value outside the enum.
        case E_UITipsPopupType::NetWork:
            break;
    }
    // Only this notice shows the close button, so the player can leave without running the retry
    // action.
    return {true, "Connction Error", "Oops…seems like we have a\nconnection problems here.", "Retry"};
}

void SetText(engine::Handle<engine::Text> text, const char* value) {
    if (auto* shown = text.Get()) shown->SetText(value);
}

}  // namespace

engine::Task<engine::Handle<UITipsPopup>> UITipsPopup::Show(E_UITipsPopupType type,
                                                            std::function<void()> buttonAction) {
    // The parameters are taken by value and live in the coroutine frame, so the action survives
    // however long the popup waits in the queue.
    engine::Handle<UITipsPopup> popup = co_await OpenUIAsync<UITipsPopup>();
    // If the popup is already gone, nothing is filled, the action is dropped and the caller gets
    // the null handle.
    if (auto* opened = popup.Get()) opened->Fill(type, std::move(buttonAction));
    co_return popup;
}

void UITipsPopup::Awake() {
    if (auto* button = closeButton.Get())
        UIExtension::AddButtonClickListenner(
            *button, [this] { Close(); }, *this);
    if (auto* button = actionButton.Get())
        UIExtension::AddButtonClickListenner(
            *button, [this] { OnAction(); }, *this);
    AwakeAnimation();
}

void UITipsPopup::Fill(E_UITipsPopupType tipsType, std::function<void()> buttonAction) {
    type = tipsType;
    m_Action = std::move(buttonAction);
    TipsTexts content = ContentOf(type);
    // Switches the button's whole object, set both ways so that a value left by the template or an
    // earlier fill does not matter.
    if (auto* button = closeButton.Get()) button->Owner().SetActive(content.closeShown);
    SetText(titleText, content.title);
    SetText(descText, content.text);
    SetText(actionText, content.button);

    // May be null. Each case tests it separately because the offer wall case also restyles parts
    // that do not depend on the picture.
    engine::Image* picture = titleImage.Get();
    switch (type) {
        case E_UITipsPopupType::NetWork:
            if (picture != nullptr) picture->SetSprite(networkSprite);
            break;
        case E_UITipsPopupType::Video:
            if (picture != nullptr) picture->SetSprite(videoSprite);
            break;
        case E_UITipsPopupType::OfferWall:
            // Only the offer wall changes text colours and the button's face; the other types
            // leave those as they are.
            if (auto* title = titleText.Get()) title->SetColor(titleOfferWallTextColor);
            if (auto* label = actionText.Get()) label->SetColor(okButtonOfferWallTextColor);
            if (auto* button = actionButton.Get()) {
                if (auto* face = button->Owner().GetComponent<engine::Image>())
                    face->SetSprite(offerwallButtonSprite);
            }
            if (picture != nullptr) {
                picture->SetSprite(offerwallSprite);
                // Has to follow SetSprite, since the native size comes from the sprite now set.
                picture->SetNativeSize();
                engine::RectTransform& rect = picture->Transform();
                // Keeps x and sets y outright instead of shifting it, so filling twice gives the
                // same position.
                rect.SetAnchoredPosition({rect.AnchoredPosition().x, -40});
            }
            break;
    }
}

void UITipsPopup::OnAction() {
    // Runs while this popup still heads the queue, so a queued popup opened by the action waits
    // until the Close below. The test is needed because calling an empty std::function throws.
    if (m_Action) m_Action();
    Close();
}

void UITipsPopup::Register(engine::ComponentRegistry& registry) {
    // The strings are the keys under which templates supply these fields, so renaming one must go
    // together with the templates. The action is not among them; it arrives through Fill.
    RegisterView<UITipsPopup>(registry)
        .Field("videoSprite", &UITipsPopup::videoSprite)
        .Field("networkSprite", &UITipsPopup::networkSprite)
        .Field("offerwallSprite", &UITipsPopup::offerwallSprite)
        .Field("offerwallButtonSprite", &UITipsPopup::offerwallButtonSprite)
        .Field("type", &UITipsPopup::type)
        .Field("titleImage", &UITipsPopup::titleImage)
        .Field("titleText", &UITipsPopup::titleText)
        .Field("descText", &UITipsPopup::descText)
        .Field("actionText", &UITipsPopup::actionText)
        .Field("titleOfferWallTextColor", &UITipsPopup::titleOfferWallTextColor)
        .Field("okButtonOfferWallTextColor", &UITipsPopup::okButtonOfferWallTextColor)
        .Field("actionButton", &UITipsPopup::actionButton)
        .Field("closeButton", &UITipsPopup::closeButton);
}

}  // namespace tindra

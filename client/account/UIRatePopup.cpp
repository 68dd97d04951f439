/*
 * Runs the rating popup from opening to the stored answer. Awake wires the buttons once; OnOpen
 * resets the choice and the pictures and hides the close button, which ShowCloseLater brings back.
 * Star and mark clicks change only the members and pictures. LocalStorage is written on leaving:
 * the close button and the back key save the mark, and a rating saves the star count as well.
 */
#include "client/account/UIRatePopup.h"

#include "client/core/GameConsts.h"
#include "client/state/LocalStorage.h"
#include "client/ui/RegisterView.h"
#include "client/ui/UIExtension.h"
#include "client/ui/UIManager.h"
#include "engine/async/Awaitables.h"
#include "engine/core/Log.h"
#include "engine/platform/OpenUrl.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace tindra {

namespace {

constexpr int kCloseButtonDelayMs = 3000;
constexpr int kTopRating = 5;

void SetPicture(engine::Button* button, const std::shared_ptr<const engine::Sprite>& sprite, bool on) {
    if (button == nullptr) return;
    if (auto* image = button->Owner().GetComponent<engine::Image>()) {
        image->SetSprite(sprite);
        // Dimmed when off, so one star picture serves both states.
        image->SetColor(on ? engine::Color{1, 1, 1, 1} : engine::Color{1, 1, 1, 0.3f});
    }
}

}  // namespace

engine::Task<engine::Handle<UIRatePopup>> UIRatePopup::ShowRate() {
    co_return co_await UIManager::OpenUIAsync<UIRatePopup>();
}

void UIRatePopup::Awake() {
    // `i` is captured by value, so each star keeps its own number: index 0 reports 1, index 4
    // reports 5.
    for (std::size_t i = 0; i < starButtons.size(); ++i)
        if (auto* star = starButtons[i].Get())
            UIExtension::AddButtonClickListenner(
                *star, [this, i] { OnStarClick(static_cast<int>(i) + 1); }, *this);
    if (auto* button = dontShowButton.Get())
        UIExtension::AddButtonClickListenner(
            *button, [this] { OnDontShowClick(); }, *this);
    if (auto* button = closeButton.Get())
        UIExtension::AddButtonClickListenner(
            *button, [this] { OnCloseClick(); }, *this);
    if (auto* button = rateButton.Get())
        UIExtension::AddButtonClickListenner(
            *button, [this] { OnRateClick(); }, *this);
}

void UIRatePopup::OnOpen() {
    UIBasePopup::OnOpen();
    rate = 0;
    dontShow = false;
    for (auto& star : starButtons) SetPicture(star.Get(), startIconNormalSprite, false);
    if (auto* mark = markIcon.Get()) mark->SetSprite(markIconNormalSprite);
    AwakeAnimation();
    if (auto* button = closeButton.Get()) button->Owner().SetActive(false);
    StartTask(ShowCloseLater());
}

engine::Task<void> UIRatePopup::ShowCloseLater() {
    co_await engine::Delay(kCloseButtonDelayMs);
    // The handle is resolved after the delay and not before it, as the button may be gone by then.
    if (auto* button = closeButton.Get()) button->Owner().SetActive(true);
}

void UIRatePopup::OnBackKey() {
    engine::Button* button = closeButton.Get();
    // The button's own active state tells whether the delay has passed, so no separate flag has to
    // be kept in step.
    if (button != nullptr && button->Owner().ActiveSelf()) OnCloseClick();
}

void UIRatePopup::OnStarClick(int star) {
    // All stars are redrawn on each click, so a lower choice clears a higher one: with `star` 3,
    // indexes 0 to 2 are lit and the later ones dimmed.
    for (std::size_t i = 0; i < starButtons.size(); ++i)
        SetPicture(starButtons[i].Get(),
                   static_cast<int>(i) < star ? startIconSelectSprite : startIconNormalSprite,
                   static_cast<int>(i) < star);
    rate = star;
}

void UIRatePopup::OnDontShowClick() {
    dontShow = !dontShow;
    if (auto* mark = markIcon.Get()) mark->SetSprite(dontShow ? markIconSelectSprite : markIconNormalSprite);
}

void UIRatePopup::OnCloseClick() {
    if (IsClosed()) return;
    // Written even when the mark was not touched, so an unset mark replaces an earlier stored true
    // with false.
    LocalStorage::SetRateDontShow(dontShow);
    Close();
}

void UIRatePopup::OnRateClick() {
    // The IsClosed check keeps a second click from storing the rating and opening the page again.
    if (rate == 0 || IsClosed()) return;
    LocalStorage::SetRateStarCount(rate);
    LocalStorage::SetRateDontShow(dontShow);
    // Copied first, so that nothing below reads a member after Close.
    const int given = rate;
    Close();
    // One to four stars end here, with the rating stored and no page opened.
    if (given != kTopRating) return;
    const std::string& url = GameConsts::CurrentSettings().storePageUrl;
    if (url.empty())
        engine::Debug::LogError("No store page: the store-page-url setting is empty");
    else
        engine::OpenUrl(url);
}

void UIRatePopup::Register(engine::ComponentRegistry& registry) {
    RegisterView<UIRatePopup>(registry)
        .Field("starButtons", &UIRatePopup::starButtons)
        .Field("startIconNormalSprite", &UIRatePopup::startIconNormalSprite)
        .Field("startIconSelectSprite", &UIRatePopup::startIconSelectSprite)
        .Field("markIconNormalSprite", &UIRatePopup::markIconNormalSprite)
        .Field("markIconSelectSprite", &UIRatePopup::markIconSelectSprite)
        .Field("rateButton", &UIRatePopup::rateButton)
        .Field("dontShowButton", &UIRatePopup::dontShowButton)
        .Field("closeButton", &UIRatePopup::closeButton)
        .Field("markIcon", &UIRatePopup::markIcon);
}

}  // namespace tindra

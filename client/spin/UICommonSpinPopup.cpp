/*
 * Runs a reward wheel popup that is started either by the spin button or by a rewarded ad. Both
 * ways end in StartWheel, which sets Wheeling, the flag that WaitForClick polls, that turns ads
 * off and that bars a second start. Awake creates the wheel, Init fills it and picks the way to
 * start, and Select then brings the turning wheel to rest.
 */
#include "client/spin/UICommonSpinPopup.h"

#include "client/sdk/AdsButton.h"
#include "client/ui/RegisterView.h"
#include "engine/assets/Resources.h"
#include "engine/async/Awaitables.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

namespace tindra {

void UICommonSpinPopup::Register(engine::ComponentRegistry& registry) {
    RegisterView<UICommonSpinPopup>(registry)
        .Field("wheelTemplate", &UICommonSpinPopup::wheelTemplate)
        .Field("textDescription", &UICommonSpinPopup::textDescription)
        .Field("buttonSpin", &UICommonSpinPopup::buttonSpin)
        .Field("wheelContainer", &UICommonSpinPopup::wheelContainer)
        .Field("iconRV", &UICommonSpinPopup::iconRV)
        .Field("adsButton", &UICommonSpinPopup::adsButton)
        .Field("closeButton", &UICommonSpinPopup::closeButton);
}

void UICommonSpinPopup::Awake() {
    UIBasePopup::Awake();
    if (wheelContainer.Get() && !wheelTemplate.empty()) {
        engine::GameObject* wheel = engine::Resources::Instantiate(wheelTemplate, wheelContainer).Get();
        m_SpinWheel = engine::Handle<PopupSpinWheel>(wheel ? wheel->GetComponent<PopupSpinWheel>() : nullptr);
    }
    if (engine::Button* close = closeButton.Get()) {
        // Hidden until ShowCloseButtonLater shows it, which Init starts only for a video wheel.
        close->Owner().SetActive(false);
        m_CloseClick = close->OnClick().Subscribe([this] { Close(); });
    }
}

void UICommonSpinPopup::Init(const std::vector<SpinItem>& items, const std::string& description, bool rv) {
    m_IsRv = rv;
    if (AdsButton* ads = adsButton.Get()) {
        // Reads both flags when asked, not at Init, so ads are refused as soon as the wheel turns.
        ads->ShouldShowAds = [this] { return m_IsRv && !Wheeling; };
        ads->OnAdRewarded = [this] {
            if (m_IsRv) StartWheel();
        };
    }
    if (rv) {
        StartTask(ShowCloseButtonLater());
    } else if (engine::Button* button = buttonSpin.Get()) {
        m_SpinClick = button->OnClick().Subscribe([this] {
            double now = engine::Time::RealtimeSinceStartup();
            // The initial -1 lets the first click through. After a click at 10.0 s, one at 10.3 s
            // is ignored and one at 10.5 s passes.
            if (m_LastSpinClick >= 0 && now - m_LastSpinClick < 0.5) return;
            m_LastSpinClick = now;
            StartWheel();
        });
    }
    if (engine::GameObject* icon = iconRV.Get()) icon->SetActive(rv);
    if (engine::Text* text = textDescription.Get()) text->SetText(description);
    if (PopupSpinWheel* wheel = m_SpinWheel.Get()) wheel->Init(items);
}

engine::Task<void> UICommonSpinPopup::ShowCloseButtonLater() {
    // The popup may be gone after the delay, so it is checked through this handle before
    // closeButton is read.
    auto self = engine::Handle<UICommonSpinPopup>(this);
    co_await engine::Delay(3500);
    self.Require();
    engine::Button* close = closeButton.Get();
    if (close == nullptr) co_return;
    close->Owner().SetActive(true);
    engine::CanvasGroup* group = close->Owner().GetComponent<engine::CanvasGroup>();
    // The fade needs a canvas group, so one is added if the template has none. Alpha goes to 0
    // first, or the button would show at once.
    if (group == nullptr) group = &close->Owner().AddComponent<engine::CanvasGroup>();
    group->SetAlpha(0);
    engine::Tweens::Fade(engine::Handle<engine::CanvasGroup>(group), 1.0f, 1.5);
}

void UICommonSpinPopup::StartWheel() {
    // Nothing in this class clears Wheeling, so one popup starts its wheel once.
    if (Wheeling) return;
    Wheeling = true;
    if (PopupSpinWheel* wheel = m_SpinWheel.Get()) wheel->StartWheelSpin();
}

engine::Task<void> UICommonSpinPopup::WaitForClick() {
    auto self = engine::Handle<UICommonSpinPopup>(this);
    // The condition holds a handle, not `this`, so it can still be polled after the popup is
    // destroyed. The wait also ends on a close, so its end alone does not mean that the wheel was
    // started.
    co_await engine::WaitUntil([self] {
        const UICommonSpinPopup* popup = self.Get();
        return popup == nullptr || popup->IsClosed() || popup->Wheeling;
    });
}

engine::Task<void> UICommonSpinPopup::Select(int index) {
    // Awake can leave the wheel handle empty. Init and StartWheel pass over that, but here a wheel
    // is required.
    co_await m_SpinWheel.Require().Select(index);
}

}  // namespace tindra

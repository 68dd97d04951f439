/*
 * Ties one button to one ad placement: a tap asks SdkBrenn to show the ad, and the state callback
 * later tells what became of it. OnEnable and OnDisable bracket the registration, with
 * m_EventComponent as the token between them. OnClick never pays out; the reward waits until
 * OnStateChanged receives Rewarded.
 */
#include "client/sdk/AdsButton.h"

#include <string>

#include "client/sdk/EventLogArgs.h"
#include "client/sdk/SdkBrenn.h"
#include "client/sdk/SdkBrennAd.h"
#include "client/ui/UIExtension.h"
#include "client/ui/UIManager.h"
#include "client/ui/UITipsPopup.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"

namespace tindra {

namespace {

constexpr const char* kRewardedPlatform = "Ironsource";

bool IsOfferWall(E_AdPlacement placement) {
    return placement == E_AdPlacement::ISOfferWall || placement == E_AdPlacement::FyberOfferWall;
}

// Takes the type by value, so the coroutine keeps its own copy and needs nothing from the button
// once it is spawned.
engine::Task<void> ShowTipsAsync(E_UITipsPopupType type) {
    co_await UITipsPopup::Show(type);
}

}  // namespace

void AdsButton::Awake() {
    if (auto* button = Owner().GetComponent<engine::Button>())
        UIExtension::AddButtonClickListenner(
            *button, [this] { OnClick(); }, *this, UIExtension::kVideoClickSkip);
    else
        engine::Debug::LogWarning("AdsButton on " + Owner().Name() + " has no Button");
}

void AdsButton::OnEnable() {
    // The callback captures a handle instead of `this`, so a state arriving after the button is
    // destroyed resolves to null and is ignored.
    engine::Handle<AdsButton> self(this);
    m_EventComponent = SdkBrenn::RegistAD(placement, [self](E_AdState state) {
        if (AdsButton* button = self.Get()) button->OnStateChanged(state);
    });
}

void AdsButton::OnDisable() {
    // At shutdown the facade may already be gone, and its registrations with it.
    if (m_EventComponent && SdkBrenn::Instance() != nullptr) SdkBrenn::UnRegistAD(m_EventComponent);
    // Dropped even when the facade is gone, so a repeated disable finds no token to unregister.
    m_EventComponent.reset();
}

void AdsButton::OnClick() {
    if (ShouldShowAds && !ShouldShowAds()) return;
    engine::Debug::Log("show ad " + std::string(ToString(placement)));
    if (SdkBrenn::IsPlacementReady(placement)) {
        // The view is logged once per platform and before ShowAd, so it marks the request to show,
        // not a finished video.
        if (placement == E_AdPlacement::Reward) {
            ADArgs args{kRewardedPlatform, std::string(ToString(rvSouce))};
            SdkBrenn::LogEvent(std::string(SdkBrennLog::AD_VIEW_RV), args, E_EventPlatform::AF);
            SdkBrenn::LogEvent(std::string(SdkBrennLog::AD_VIEW_RV), args, E_EventPlatform::FB);
        }
        SdkBrenn::ShowAd(placement);
        return;
    }
    // Chosen before OnNotReady runs, because `placement` can't be read once that callback has
    // destroyed the button.
    const E_UITipsPopupType tips =
        IsOfferWall(placement) ? E_UITipsPopupType::OfferWall : E_UITipsPopupType::Video;
    // OnNotReady may close the view this button sits on (its scope goes with it), so the tips popup is
    // opened in the UI manager's scope.
    if (OnNotReady) OnNotReady();
    if (UIManager* manager = UIManager::Instance()) engine::Spawn(manager->Scope(), ShowTipsAsync(tips));
}

void AdsButton::OnStateChanged(E_AdState state) {
    switch (state) {
        case E_AdState::Clicked:
            if (placement == E_AdPlacement::Reward)
                SdkBrenn::LogEvent(std::string(SdkBrennLog::ADCLICK_RV),
                                   ADArgs{kRewardedPlatform, std::string(ToString(rvSouce))},
                                   E_EventPlatform::AF);
            break;
        case E_AdState::Rewarded:
            // The callback may destroy the button, so nothing after it may touch a member.
            if (OnAdRewarded) OnAdRewarded();
            break;
        default:
            break;
    }
}

void AdsButton::Register(engine::ComponentRegistry& registry) {
    registry.Register<AdsButton>("AdsButton")
        .Field("placement", &AdsButton::placement)
        .Field("rvSouce", &AdsButton::rvSouce);
}

}  // namespace tindra

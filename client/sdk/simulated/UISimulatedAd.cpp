/*
 * Plays a pretend full-screen ad: Play stores the ad and starts a countdown, Update runs it down
 * each frame, and at zero the close button appears and the SDK is told that play ended. Reports go
 * through a weak pointer and are skipped when the SDK is gone. The closed flag keeps closing from
 * being reported twice, by the button and again on destruction.
 */
#include "client/sdk/simulated/UISimulatedAd.h"

#include <cmath>

#include "client/sdk/simulated/SimulatedSdk.h"
#include "client/ui/UIExtension.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace tindra {

void UISimulatedAd::Register(engine::ComponentRegistry& registry) {
    auto& type = registry.Register<UISimulatedAd>("UISimulatedAd")
                     .Field("titleText", &UISimulatedAd::titleText)
                     .Field("countdownText", &UISimulatedAd::countdownText)
                     .Field("tapArea", &UISimulatedAd::tapArea)
                     .Field("closeButton", &UISimulatedAd::closeButton);
    UIBase::BindFields(type);
}

void UISimulatedAd::Awake() {
    m_UIType = E_UIType::Top;
    if (auto* button = tapArea.Get())
        UIExtension::AddButtonClickListenner(
            *button, [this] { OnTap(); }, *this);
    if (auto* button = closeButton.Get()) {
        UIExtension::AddButtonClickListenner(
            *button, [this] { OnClose(); }, *this);
        button->Owner().SetActive(false);
    }
}

void UISimulatedAd::OnDestroy() {
    // An overlay destroyed in mid-play still reports closed, but no end of play, hence no reward.
    // Before Play runs the placement is empty and there is nothing to report.
    if (!m_Closed && !m_Placement.empty()) {
        m_Closed = true;
        if (auto sdk = m_Sdk.lock()) sdk->OnAdClosed(m_AdType, m_Placement);
    }
    UIBase::OnDestroy();
}

void UISimulatedAd::Play(std::weak_ptr<SimulatedSdk> sdk, std::string adType, std::string placementName,
                         double seconds) {
    m_Sdk = std::move(sdk);
    m_AdType = std::move(adType);
    m_Placement = std::move(placementName);
    m_Remaining = seconds > 0 ? seconds : 0;
    m_Playing = true;
    if (auto* title = titleText.Get()) title->SetText("Advertisement");
    ShowCountdown();
}

int UISimulatedAd::SecondsLeft() const {
    // Rounds up: 2.3 seconds left shows 3, and 0 appears only when the countdown is over.
    return static_cast<int>(std::ceil(m_Remaining));
}

void UISimulatedAd::Update() {
    if (!m_Playing) return;
    // Unscaled time, so a paused game clock does not hold up the ad.
    m_Remaining -= engine::Time::UnscaledDeltaTime();
    if (m_Remaining <= 0) {
        m_Remaining = 0;
        m_Playing = false;
        if (auto* button = closeButton.Get()) button->Owner().SetActive(true);
        if (auto sdk = m_Sdk.lock()) sdk->OnAdPlayEnded(m_AdType, m_Placement);
    }
    ShowCountdown();
}

void UISimulatedAd::ShowCountdown() {
    if (auto* text = countdownText.Get()) text->SetText(std::to_string(SecondsLeft()));
}

void UISimulatedAd::OnTap() {
    if (m_Closed) return;
    if (auto sdk = m_Sdk.lock()) sdk->OnAdClicked(m_AdType, m_Placement);
}

void UISimulatedAd::OnClose() {
    if (m_Closed || m_Playing) return;
    // Set first, because closing can lead to OnDestroy, which would otherwise report it again.
    m_Closed = true;
    if (auto sdk = m_Sdk.lock()) sdk->OnAdClosed(m_AdType, m_Placement);
    Close();
}

}  // namespace tindra

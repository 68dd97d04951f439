/*
 * Gives the game static access to the SDK components that sit on one scene object. Awake builds
 * the components and links them, and each static call then finds the instance again instead of
 * keeping a pointer. Calls take one of two routes: queries go through Bridge() and fall back to an
 * empty or false answer, while ad and log operations go through Require() and throw when there is
 * no instance. Ad work ends up in SdkBrennAd, the rest of the SDK traffic in SdkManager.
 */
#include "client/sdk/SdkBrenn.h"

#include "client/sdk/SdkBrennAd.h"
#include "client/sdk/SdkManager.h"
#include "engine/async/Awaitables.h"
#include "engine/platform/AppInfo.h"

namespace tindra {
namespace {

// Without a scene world, or once the process is ending, the facade is gone: callers are cancelled.
SdkBrenn& Require() {
    return engine::Handle<SdkBrenn>(SdkBrenn::Instance()).Require();
}

// The bridge of the instance, created on demand; null without a scene world.
SdkManager* Bridge() {
    if (SdkBrenn::Instance() == nullptr) return nullptr;
    return &SdkBrenn::Manager();
}

}  // namespace

// All three components are added before either Init runs, because both take the bridge by
// reference. The ad manager's Init also registers it as the bridge's ad listener, so callbacks can
// start from that point.
void SdkBrenn::Awake() {
    engine::GameObject& object = Owner();
    m_BrennLog = &object.AddComponent<SdkBrennLog>();
    m_BrennAd = &object.AddComponent<SdkBrennAd>();
    m_SdkManager = &object.AddComponent<SdkManager>();
    m_BrennAd.Get()->Init(*m_SdkManager.Get());
    m_BrennLog.Get()->Init(*m_SdkManager.Get());
}

void SdkBrenn::OnSingletonDestory() {
    // The SDK threads must stop calling the ad manager before it goes with this object.
    if (SdkManager* bridge = m_SdkManager.Get()) bridge->Shutdown();
}

SdkBrennAd& SdkBrenn::Ads() {
    return Require().m_BrennAd.Require();
}

// Both steps can throw: the first when the facade is gone, the second when its bridge component
// is. Bridge() checks only the first before it comes here.
SdkManager& SdkBrenn::Manager() {
    return Require().m_SdkManager.Require();
}

// The bridge is looked up afresh in each test, so no pointer is held between frames. A missing
// bridge counts as not ready and the wait goes on.
engine::Task<void> SdkBrenn::WaitForIsReady() {
    co_await engine::WaitUntil([] {
        SdkManager* bridge = Bridge();
        return bridge != nullptr && bridge->IsEventTrackerReady();
    });
}

engine::Task<void> SdkBrenn::WaitForRemoteConfigReady(engine::CancellationToken cancel) {
    co_await engine::WaitUntil(
        [] {
            // Same rule as in WaitForIsReady: a missing bridge means keep waiting, and only the
            // token can end the wait early.
            SdkManager* bridge = Bridge();
            return bridge != nullptr && bridge->IsRemoteConfigReady();
        },
        std::move(cancel));
}

std::string SdkBrenn::GetRemoteValue(std::string key) {
    SdkManager* bridge = Bridge();
    return bridge ? bridge->GetRemoteConfig(key) : std::string();
}

std::string SdkBrenn::GetContryCode() {
    SdkManager* bridge = Bridge();
    return bridge ? bridge->getCountryCode() : std::string();
}

std::string SdkBrenn::GetChannel() {
    SdkManager* bridge = Bridge();
    return bridge ? bridge->getChannel() : std::string();
}

bool SdkBrenn::IsOrganic() {
    return GetChannel() == "organic";
}

std::int32_t SdkBrenn::GetVersionCode() {
    return engine::AppInfo::VersionCode();
}

std::string SdkBrenn::GetVersionName() {
    return engine::AppInfo::VersionName();
}

// Without a bridge the id is dropped, not kept for later, so it has to be set again once one
// exists.
void SdkBrenn::SetUserId(std::string id) {
    if (SdkManager* bridge = Bridge()) bridge->SetUserId(id);
}

// The preload runs in the ad component's own scope, so it cannot outlive the component whose
// members it uses.
void SdkBrenn::LoadAllAd() {
    SdkBrennAd& ads = Ads();
    ads.StartTask(ads.PreLoadAllAsync());
}

// A missing facade throws, but a missing log component on a live facade just skips the event.
void SdkBrenn::LogEventJson(std::string eventName, std::string json, E_EventPlatform platform) {
    if (SdkBrennLog* log = Require().m_BrennLog.Get()) log->LogEvent(eventName, json, platform);
}

std::shared_ptr<AdEventComponent> SdkBrenn::RegistAD(E_AdPlacement placement,
                                                     std::function<void(E_AdState)> onStateChanged) {
    return Ads().RegistAD(placement, std::move(onStateChanged));
}

void SdkBrenn::UnRegistAD(const std::shared_ptr<AdEventComponent>& component) {
    Ads().UnRegistAD(component);
}

void SdkBrenn::ShowAd(E_AdPlacement placement) {
    Ads().ShowAD(placement);
}

bool SdkBrenn::IsPlacementReady(E_AdPlacement placement) {
    return Ads().IsPlacementReady(placement);
}

engine::Subscription SdkBrenn::SetAdShowListenner(std::function<void(E_AdType)> listener) {
    return Ads().SetAdShowListenner(std::move(listener));
}

void SdkBrenn::RemoveAdShowListenner(engine::Subscription& subscription) {
    Ads().RemoveAdShowListenner(subscription);
}

void SdkBrenn::ClearAdShowListenners() {
    Ads().ClearAdShowListenners();
}

engine::Subscription SdkBrenn::SetAdStateListener(std::function<void(E_AdState, E_AdType)> listener) {
    return Ads().SetAdStateListener(std::move(listener));
}

void SdkBrenn::RemoveAdStateListener(engine::Subscription& subscription) {
    Ads().RemoveAdStateListener(subscription);
}

void SdkBrenn::ClearAdStateListeners() {
    Ads().ClearAdStateListeners();
}

void SdkBrenn::ClearAdListenters() {
    Ads().ClearAdListenters();
}

}  // namespace tindra

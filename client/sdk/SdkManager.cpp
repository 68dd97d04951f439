/*
 * Bridges the game to one set of SDK implementations: ads, events, remote configuration and
 * support. The set is chosen once, in the constructor, from an installed factory, the simulated
 * SDK or the placeholders, and the remaining methods forward to it. Its four pointers are never
 * null, which is why the forwarders do not check them. Shutdown keeps that rule by swapping in
 * placeholders, so calls made after it still get an answer.
 */
#include "client/sdk/SdkManager.h"

#include <utility>

#include "client/core/GameConsts.h"
#include "client/sdk/PlaceholderSdk.h"
#include "client/sdk/simulated/SimulatedSdk.h"
#include "engine/core/Log.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/GameObject.h"

namespace tindra {
namespace {

// Does not own the object: the constructor sets it and the destructor clears it.
SdkManager* g_Instance = nullptr;

// A function-local static is built on first use, so a factory can be installed even during static
// initialisation.
std::function<SdkImplementations()>& Factory() {
    static std::function<SdkImplementations()> factory;
    return factory;
}

// An installed factory wins over the settings, and the simulated SDK is used only without one. The
// gaps are then filled one by one: a factory that returns only iAds keeps its ads and gets
// placeholders for the other three.
SdkImplementations BuildImplementations() {
    SdkImplementations impl;
    if (Factory()) {
        impl = Factory()();
    } else if (GameConsts::CurrentSettings().sdk == SdkMode::Simulated) {
        impl = MakeSimulatedSdk(GameConsts::CurrentSettings());
    }
    // Whatever was left out answers like a platform without the native SDK.
    SdkImplementations placeholder = MakePlaceholderSdk();
    if (!impl.iAds) impl.iAds = placeholder.iAds;
    if (!impl.iEvent) impl.iEvent = placeholder.iEvent;
    if (!impl.iRemoteConfig) impl.iRemoteConfig = placeholder.iRemoteConfig;
    if (!impl.iSupport) impl.iSupport = placeholder.iSupport;
    return impl;
}

}  // namespace

SdkManager::SdkManager() : m_Impl(BuildImplementations()) {
    g_Instance = this;
}

SdkManager::~SdkManager() {
    // Cleared only if it still points here, so destroying an older bridge does not wipe out a
    // newer one.
    if (g_Instance == this) g_Instance = nullptr;
}

SdkManager* SdkManager::getInstance() {
    return g_Instance;
}

// Affects only bridges constructed afterwards; an existing one keeps its set. An empty function
// removes the factory, and the settings decide again.
void SdkManager::UseImplementations(std::function<SdkImplementations()> factory) {
    Factory() = std::move(factory);
}

// The object is renamed and kept across scene loads as a whole, along with the other components on
// it.
void SdkManager::Awake() {
    Owner().SetName("(singleton)SdkManager");
    engine::DontDestroyOnLoad(&Owner());
}

// Usually the second call, after SdkBrenn::OnSingletonDestory. Repeating it is harmless, as it
// then only swaps placeholders for placeholders.
void SdkManager::OnDestroy() {
    Shutdown();
}

// The listener is detached before the set is released, so an implementation that someone else
// still shares no longer has it to call.
void SdkManager::Shutdown() {
    m_Impl.iAds->SetAdListener(nullptr);
    // Dropping the implementations stops their threads now rather than at some later release.
    m_Impl = MakePlaceholderSdk();
}

bool SdkManager::IsAdsReady() {
    return m_Impl.iAds->IsAdsReady();
}
bool SdkManager::IsRewardedVideoReady(const std::string& name) {
    return m_Impl.iAds->IsRewardedVideoReady(name);
}
void SdkManager::LoadRewardVideo(const std::string& name) {
    m_Impl.iAds->LoadRewardVideo(name);
}
void SdkManager::ShowRewardedVideo(const std::string& name) {
    m_Impl.iAds->ShowRewardedVideo(name);
}
bool SdkManager::IsInterstitialReady(const std::string& name) {
    return m_Impl.iAds->IsInterstitialReady(name);
}

void SdkManager::LoadInterstitial(const std::string& name) {
    engine::Debug::Log("SdkManager Load inter " + name);
    m_Impl.iAds->LoadInterstitial(name);
}

void SdkManager::ShowInterstitial(const std::string& name) {
    m_Impl.iAds->ShowInterstitial(name);
}
void SdkManager::ShowBanner(const std::string& name) {
    m_Impl.iAds->ShowBanner(name);
}
void SdkManager::RemoveBanner(const std::string& name) {
    m_Impl.iAds->RemoveBanner(name);
}
void SdkManager::LoadOfferWall(const std::string& name) {
    m_Impl.iAds->LoadOfferWall(name);
}
bool SdkManager::IsOfferWallReady(const std::string& name) {
    return m_Impl.iAds->IsOfferWallReady(name);
}
void SdkManager::ShowOfferWall(const std::string& name) {
    m_Impl.iAds->ShowOfferWall(name);
}
std::int32_t SdkManager::GetCreditedValue(const std::string& name) {
    return m_Impl.iAds->GetCreditedValue(name);
}
// Reaches only the current ad implementation. After Shutdown that is a placeholder, which ignores
// the listener, so SdkBrennAd::OnDestroy may call this before or after it.
void SdkManager::SetAdListener(IAdListener* listener) {
    m_Impl.iAds->SetAdListener(listener);
}
void SdkManager::SetUserId(const std::string& userId) {
    m_Impl.iAds->SetUserId(userId);
}

// Turns false for good after Shutdown, as the placeholder tracker never reports ready.
bool SdkManager::IsEventTrackerReady() {
    return m_Impl.iEvent->IsEventTrackerReady();
}

void SdkManager::LogFireBaseEvent(const std::string& eventName, const std::string& json) {
    m_Impl.iEvent->LogFireBaseEvent(eventName, json);
}

void SdkManager::LogAppsFlyerEvent(const std::string& eventName, const std::string& json) {
    m_Impl.iEvent->LogAppsFlyerEvent(eventName, json);
}

void SdkManager::LogGameAnalyticEvent(const std::string& eventName, double value) {
    m_Impl.iEvent->LogGameAnalyticEvent(eventName, value);
}

bool SdkManager::IsRemoteConfigReady() {
    return m_Impl.iRemoteConfig->IsRemoteConfigReady();
}
// The implementation is asked on each call and nothing is cached here, so a value can change
// between two calls.
std::string SdkManager::GetRemoteConfig(const std::string& key) {
    return m_Impl.iRemoteConfig->GetRemoteConfig(key);
}
std::string SdkManager::getCountryCode() {
    return m_Impl.iSupport->getCountryCode();
}
std::string SdkManager::getChannel() {
    return m_Impl.iSupport->getChannel();
}

}  // namespace tindra

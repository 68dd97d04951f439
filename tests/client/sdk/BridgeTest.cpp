/*
 * Checks how ad callbacks find their ad unit and how the SDK facade passes calls to the
 * implementations installed under it. Callbacks enter the proxy as type and placement strings, are
 * resolved against a unit table and leave as listener calls, which a recorder turns into text. The
 * facade tests install doubles or placeholders through the fixture, and the facade is built from
 * them on first use, so the fixture must exist before the first SdkBrenn call. Its destructor
 * clears the installed implementations again.
 */
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "client/sdk/AdListenerProxy.h"
#include "client/sdk/SdkBrenn.h"
#include "client/sdk/SdkBrennAd.h"
#include "engine/platform/AppInfo.h"
#include "engine/scene/GameObject.h"
#include "tests/client/sdk/BridgeFakes.h"
#include "tests/support/LogCapture.h"

namespace tindra {
namespace {

using bridgetest::BridgeSupport;
using bridgetest::FacadeFixture;

/// Records what reaches it, as "Callback:unit name".
struct RecordingListener final : IAdListener {
    std::vector<std::string> calls;
    void initSuccessful() override { calls.push_back("initSuccessful"); }
    void Ready(const AdUnit& unit) override { calls.push_back("Ready:" + unit.name); }
    void Shown(const AdUnit& unit) override { calls.push_back("Shown:" + unit.name); }
    void Opened(const AdUnit& unit) override { calls.push_back("Opened:" + unit.name); }
    void Clicked(const AdUnit& unit) override { calls.push_back("Clicked:" + unit.name); }
    void Closed(const AdUnit& unit) override { calls.push_back("Closed:" + unit.name); }
    void Rewared(const AdUnit& unit) override { calls.push_back("Rewared:" + unit.name); }
    void Playended(const AdUnit& unit) override { calls.push_back("Playended:" + unit.name); }
    // The only callback with extra data, so the code and message are appended: unit ISOfferWall
    // with code 7 and message "no fill" becomes "Error:ISOfferWall:7:no fill".
    void Error(const AdUnit& unit, int code, const std::string& message) override {
        calls.push_back("Error:" + unit.name + ":" + std::to_string(code) + ":" + message);
    }
};

// Two interstitials, so "the first of its type" is visible; the unit ids tell them apart.
std::vector<AdUnit> TwoInterUnits() {
    return {{"Reward", AdType::rewarded, "rv-1", NetWorkSource::mediation, false},
            {"Inter_win", AdType::inter, "inter-1", NetWorkSource::mediation, false},
            {"Inter_other", AdType::inter, "inter-2", NetWorkSource::video, false},
            {"ISOfferWall", AdType::offerwall, "wall-1", NetWorkSource::offers, true}};
}

// A placement found in the table decides alone, and the type counts only when the placement is the
// word unknown. So "rewarded" with "Inter_win" gives inter-1, while "inter" with "Missing" gives
// nothing instead of falling back to the first interstitial. Types ignore case but names do not:
// "INTER" matches, "inter_win" does not.
TEST(BridgeProxyTest, ResolvesCallbacksByExactPlacementNameOrByTypeForUnknownPlacements) {
    AdListenerProxy proxy(TwoInterUnits());
    struct Case {
        const char* adType;
        const char* placement;
        const char* expectedUnitId;  // null: nothing resolves
    };
    const Case cases[] = {
        {"INTER", "unknown", "inter-1"},  // the type name in any case, the first unit of that type
        {"Inter", "unknown", "inter-1"},      {"rewarded", "unknown", "rv-1"},
        {"OfferWall", "unknown", "wall-1"},   {"banner", "unknown", nullptr},  // a type nobody configured
        {"bogus", "unknown", nullptr},        // does not parse: unknown, and no unit has that type
        {"inter", "Inter_other", "inter-2"},  // a named placement wins over its type
        {"rewarded", "Inter_win", "inter-1"}, {"inter", "inter_win", nullptr},  // names match exactly
        {"inter", "Missing", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.adType) + " / " + c.placement);
        auto unit = proxy.parseAdPlacementName(c.adType, c.placement);
        if (c.expectedUnitId == nullptr) {
            EXPECT_FALSE(unit.has_value());
        } else {
            // Has to be an ASSERT, because the next line dereferences the optional.
            ASSERT_TRUE(unit.has_value());
            EXPECT_EQ(unit->unit_id, c.expectedUnitId);
        }
    }
}

TEST(BridgeProxyTest, AnEmptyAdTypeForwardsNothingAndLogsTheError) {
    AdListenerProxy proxy(TwoInterUnits());
    RecordingListener listener;
    proxy.SetListener(&listener);
    engine::testing::LogCapture log;

    // Blank strings count as empty too. The type is checked even when the placement, here Reward,
    // would resolve by name alone.
    for (const char* adType : {"", "   ", "\t"}) {
        EXPECT_THROW(proxy.parseAdPlacementName(adType, "Reward"), std::invalid_argument);
        proxy.ready(adType, "Reward");
        proxy.error(adType, "Reward", 3, "x");
        proxy.closed(adType, "unknown");
    }
    EXPECT_TRUE(listener.calls.empty());
    // Three blank types times three forwarded callbacks (ready, error, closed) make nine. The
    // direct parse calls throw to their caller and add no line of their own.
    EXPECT_EQ(log.Count(engine::LogType::Error, "adType can't be null or empty"), 9);
}

TEST(BridgeProxyTest, CallbacksReachTheListenerWithTheirUnitAndNothingWithoutOne) {
    AdListenerProxy proxy(TwoInterUnits());
    RecordingListener listener;
    proxy.ready("inter", "Inter_win");  // no listener yet: dropped
    proxy.SetListener(&listener);
    // The capture starts after the dropped callback above, so the log count at the end covers only
    // what follows.
    engine::testing::LogCapture log;

    proxy.initSuccessful();
    proxy.ready("INTER", "unknown");
    proxy.opened("rewarded", "Reward");
    proxy.shown("rewarded", "Reward");
    proxy.clicked("rewarded", "Reward");
    proxy.playended("rewarded", "Reward");
    proxy.rewarded("rewarded", "Reward");
    proxy.closed("rewarded", "Reward");
    proxy.error("offerwall", "ISOfferWall", 7, "no fill");
    proxy.closed("rewarded", "NotInTheTable");  // unresolved: dropped
    // The proxy was given the address of a local object, and null detaches it. The close that
    // follows would resolve to a unit, so its absence from the list is due to the missing listener
    // alone.
    proxy.SetListener(nullptr);
    proxy.closed("inter", "Inter_win");

    const std::vector<std::string> expected{
        "initSuccessful", "Ready:Inter_win", "Opened:Reward",
        "Shown:Reward",   "Clicked:Reward",  "Playended:Reward",
        "Rewared:Reward", "Closed:Reward",   "Error:ISOfferWall:7:no fill"};
    EXPECT_EQ(listener.calls, expected);
    // The line carries the arguments as they came in, "INTER" and "unknown", and not the Inter_win
    // unit they resolve to.
    EXPECT_EQ(log.Count(engine::LogType::Log, "ready adType:INTER ;adPalacementunknown ;listener is:"), 1);
}

TEST(BridgeProxyTest, TheShippedUnitTableHasOneUnitPerPlacementOfItsType) {
    engine::testing::LogCapture log;
    std::vector<AdUnit> units = AdListenerProxy::LoadAdUnits();
    EXPECT_EQ(log.Count(engine::LogType::Error), 0);
    AdListenerProxy proxy(units);
    const std::pair<const char*, AdType> placements[] = {{"Inter_win", AdType::inter},
                                                         {"Reward", AdType::rewarded},
                                                         {"ISOfferWall", AdType::offerwall},
                                                         {"FyberOfferWall", AdType::offerwall}};
    for (const auto& [name, type] : placements) {
        SCOPED_TRACE(name);
        // The type passed is "rewarded" for every name on purpose. Three of the units have another
        // type, so the type checked below can only come from the table entry found by name.
        auto unit = proxy.parseAdPlacementName("rewarded", name);
        ASSERT_TRUE(unit.has_value());
        EXPECT_EQ(unit->type, type);
        EXPECT_FALSE(unit->unit_id.empty());
    }
    // Together with the four names found above, a size of four rules out both extra units and a
    // second unit for a placement.
    EXPECT_EQ(units.size(), 4u);
}

TEST(BridgeProxyTest, TheUnknownUnitNamesEverythingUnknown) {
    const AdUnit unit = AdUnit::getUnKnownAdUnit();
    EXPECT_EQ(unit.name, "unknown");
    EXPECT_EQ(unit.unit_id, "unknown");
    EXPECT_EQ(unit.type, AdType::unknown);
    // Pins the numeric values, so inserting or reordering enumerators before these two fails here.
    EXPECT_EQ(static_cast<int>(unit.type), 4);
    EXPECT_EQ(static_cast<int>(unit.source), 9);
}

TEST(BridgeFacadeTest, OnlyTheExactChannelOrganicCountsAsOrganic) {
    auto support = std::make_shared<BridgeSupport>();
    FacadeFixture fixture({nullptr, nullptr, nullptr, support});
    const std::pair<const char*, bool> cases[] = {{"organic", true},   {"Organic", false}, {"ORGANIC", false},
                                                  {"organic ", false}, {"desktop", false}, {"", false}};
    for (const auto& [channel, organic] : cases) {
        SCOPED_TRACE(channel);
        // The facade is already built after the first pass, yet the new channel must show up at
        // once. A facade that kept the first answer would fail from the second case on.
        support->channel = channel;
        EXPECT_EQ(SdkBrenn::GetChannel(), channel);
        EXPECT_EQ(SdkBrenn::IsOrganic(), organic);
    }
    EXPECT_EQ(SdkBrenn::GetContryCode(), "DE");
}

TEST(BridgeFacadeTest, WithThePlaceholderNothingIsEverReadyTheCountryIsUSAndThePlayerOrganic) {
    FacadeFixture fixture(MakePlaceholderSdk());
    engine::TaskScope scope;
    bool trackerReady = false;
    bool remoteReady = false;
    // The flag is a parameter because a coroutine copies its parameters into its own frame,
    // whereas a capture would stay in the lambda object and depend on that object's lifetime.
    auto waitTracker = [](bool* done) -> engine::Task<void> {
        co_await SdkBrenn::WaitForIsReady();
        *done = true;
    };
    auto waitRemote = [](bool* done) -> engine::Task<void> {
        co_await SdkBrenn::WaitForRemoteConfigReady();
        *done = true;
    };
    engine::Spawn(scope, waitTracker(&trackerReady));
    engine::Spawn(scope, waitRemote(&remoteReady));
    fixture.host.Step(600, 0.1);  // a minute of frames
    EXPECT_FALSE(trackerReady);
    EXPECT_FALSE(remoteReady);

    SdkManager& bridge = SdkBrenn::Manager();
    EXPECT_FALSE(bridge.IsEventTrackerReady());
    EXPECT_FALSE(bridge.IsRemoteConfigReady());
    EXPECT_FALSE(bridge.IsAdsReady());
    // Every placement is loaded as all three kinds, even where the kind does not fit its name,
    // such as an offer wall called Reward. None of these loads may throw or make anything ready.
    for (E_AdPlacement placement : kAllAdPlacements) {
        const std::string name(ToString(placement));
        SCOPED_TRACE(name);
        bridge.LoadRewardVideo(name);
        bridge.LoadInterstitial(name);
        bridge.LoadOfferWall(name);
        EXPECT_FALSE(bridge.IsRewardedVideoReady(name));
        EXPECT_FALSE(bridge.IsInterstitialReady(name));
        EXPECT_FALSE(bridge.IsOfferWallReady(name));
        EXPECT_FALSE(SdkBrenn::IsPlacementReady(placement));
        EXPECT_EQ(bridge.GetCreditedValue(name), 0);
    }
    // A key without a value answers with an empty string, so callers of GetRemoteValue need a
    // default of their own.
    EXPECT_EQ(SdkBrenn::GetRemoteValue("RmCfg_Ad_PubCountDownTime"), "");
    EXPECT_EQ(SdkBrenn::GetContryCode(), "US");
    EXPECT_EQ(SdkBrenn::GetChannel(), "organic");
    EXPECT_TRUE(SdkBrenn::IsOrganic());
}

/// Keeps the listener it is given and the user id.
struct ListenerKeepingAds final : IAds {
    // A plain pointer that is only compared and never called, so the double neither owns the
    // listener nor sends it anything.
    IAdListener* listener = nullptr;
    std::string userId;
    std::vector<std::string> interLoads;
    bool IsAdsReady() override { return false; }
    bool IsRewardedVideoReady(const std::string&) override { return false; }
    void LoadRewardVideo(const std::string&) override {}
    void ShowRewardedVideo(const std::string&) override {}
    bool IsInterstitialReady(const std::string&) override { return false; }
    void LoadInterstitial(const std::string& name) override { interLoads.push_back(name); }
    void ShowInterstitial(const std::string&) override {}
    void ShowBanner(const std::string&) override {}
    void RemoveBanner(const std::string&) override {}
    void LoadOfferWall(const std::string&) override {}
    bool IsOfferWallReady(const std::string&) override { return false; }
    void ShowOfferWall(const std::string&) override {}
    std::int32_t GetCreditedValue(const std::string&) override { return 0; }
    void SetAdListener(IAdListener* value) override { listener = value; }
    void SetUserId(const std::string& value) override { userId = value; }
};

TEST(BridgeFacadeTest, TheFacadeWiresItsAdManagerAsListenerAndForwardsToTheBridge) {
    auto ads = std::make_shared<ListenerKeepingAds>();
    // The braces fill the implementations by position, with the ads first. The null entries are
    // filled by placeholders, so the rest of the facade still works.
    FacadeFixture fixture({ads, nullptr, nullptr, nullptr});
    engine::AppInfo::Set(42, "1.4.2");
    engine::testing::LogCapture log;

    SdkManager& bridge = SdkBrenn::Manager();
    EXPECT_EQ(SdkManager::getInstance(), &bridge);
    EXPECT_EQ(bridge.Owner().Name(), "(singleton)SdkManager");
    // Compares pointers to the IAdListener part, whose address may differ from that of the whole
    // ad manager object.
    EXPECT_EQ(ads->listener, static_cast<IAdListener*>(&SdkBrenn::Ads()));
    // The bridge and the ad manager are components of one game object, so they share its lifetime.
    EXPECT_EQ(&SdkBrenn::Ads().Owner(), &bridge.Owner());

    SdkBrenn::SetUserId("device-7");
    EXPECT_EQ(ads->userId, "device-7");
    bridge.LoadInterstitial("Inter_win");
    EXPECT_EQ(ads->interLoads, std::vector<std::string>{"Inter_win"});
    EXPECT_EQ(log.Count(engine::LogType::Log, "SdkManager Load inter Inter_win"), 1);
    // The version comes from the AppInfo values set at the top; no SDK implementation in this test
    // supplies one.
    EXPECT_EQ(SdkBrenn::GetVersionCode(), 42);
    EXPECT_EQ(SdkBrenn::GetVersionName(), "1.4.2");
}

}  // namespace
}  // namespace tindra

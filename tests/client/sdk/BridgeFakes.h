#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "client/sdk/IAdListener.h"
#include "client/sdk/IAds.h"
#include "client/sdk/IEventTracker.h"
#include "client/sdk/ISupport.h"
#include "client/sdk/PlaceholderSdk.h"
#include "client/sdk/SdkManager.h"
#include "engine/scene/SceneWorld.h"
#include "tests/support/HeadlessLoop.h"

namespace tindra::bridgetest {

/// Every event the bridge hands to the analytics side, by service.
struct BridgeTracker final : IEventTracker {
    struct Sent {
        std::string service;  // "FB", "AF" or "GA"
        std::string name;
        std::string json;
        bool operator==(const Sent&) const = default;
    };
    std::vector<Sent> sent;

    bool IsEventTrackerReady() override { return true; }
    void LogFireBaseEvent(const std::string& name, const std::string& json) override {
        sent.push_back({"FB", name, json});
    }
    void LogAppsFlyerEvent(const std::string& name, const std::string& json) override {
        sent.push_back({"AF", name, json});
    }
    void LogGameAnalyticEvent(const std::string& name, double) override { sent.push_back({"GA", name, {}}); }
};

/// Install facts set by the test.
struct BridgeSupport final : ISupport {
    std::string country = "DE";
    std::string channel = "organic";
    std::string getCountryCode() override { return country; }
    std::string getChannel() override { return channel; }
};

/// A scene world on a manual clock whose SDK facade, created on first use, is built from `impl`
/// (placeholders fill whatever the test leaves out).
class FacadeFixture {
public:
    explicit FacadeFixture(SdkImplementations impl = {}) {
        SdkManager::UseImplementations([impl] { return impl; });
    }
    ~FacadeFixture() { SdkManager::UseImplementations({}); }

    engine::testing::HeadlessLoop host;
    engine::SceneWorld world{host.loop};
};

}  // namespace tindra::bridgetest

/*
 * Common ground for the simulated ad tests: a headless game, settings with short delays and a
 * listener that writes down each callback. A test adjusts the settings first, then calls Start,
 * which builds the SDK from them and waits until it is ready. Callbacks arrive on another thread
 * while the test polls, so the log is guarded by a mutex and hands out copies. Pump steps the
 * game's frames until a condition holds.
 */
#pragma once

#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "client/core/GameConsts.h"
#include "client/core/startup/RegisterGameComponents.h"
#include "client/sdk/IAdListener.h"
#include "client/sdk/simulated/SimulatedSdk.h"
#include "engine/assets/ComponentRegistry.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestHost.h"

namespace tindra::simulatedtest {

/// What reached the listener: "Callback:unit name", and whether it came on the test's (main) thread.
class CallLog final : public IAdListener {
public:
    std::vector<std::string> Calls() const {
        std::lock_guard lock(m_Lock);
        return m_Calls;
    }
    // Works on the copy from Calls, which takes the lock itself; locking here as well would block,
    // as std::mutex is not recursive.
    int Count(const std::string& call) const {
        auto calls = Calls();
        return static_cast<int>(std::count(calls.begin(), calls.end(), call));
    }
    bool AnyOnMainThread() const {
        std::lock_guard lock(m_Lock);
        return m_OnMain;
    }

    void initSuccessful() override { Add("initSuccessful", ""); }
    void Ready(const AdUnit& unit) override { Add("Ready", unit.name); }
    void Shown(const AdUnit& unit) override { Add("Shown", unit.name); }
    void Opened(const AdUnit& unit) override { Add("Opened", unit.name); }
    void Clicked(const AdUnit& unit) override { Add("Clicked", unit.name); }
    void Closed(const AdUnit& unit) override { Add("Closed", unit.name); }
    void Rewared(const AdUnit& unit) override { Add("Rewared", unit.name); }
    void Playended(const AdUnit& unit) override { Add("Playended", unit.name); }
    void Error(const AdUnit& unit, int code, const std::string&) override {
        Add("Error", unit.name + ":" + std::to_string(code));
    }

private:
    // Gives "Ready:Reward" for a placement and the bare name, as in "initSuccessful", when there
    // is none. Error passes the code along with the unit, as in "Error:Reward:509".
    void Add(const std::string& what, const std::string& unit) {
        std::lock_guard lock(m_Lock);
        m_Calls.push_back(unit.empty() ? what : what + ":" + unit);
        m_OnMain = m_OnMain || std::this_thread::get_id() == m_Main;
    }

    mutable std::mutex m_Lock;
    std::vector<std::string> m_Calls;
    bool m_OnMain = false;
    // Taken at construction, so the log has to be created on the test's thread.
    const std::thread::id m_Main = std::this_thread::get_id();
};

/// A headless game with the UI views registered, settings with short delays in a temporary data folder,
/// and a simulated SDK built on demand (after the test adjusted the settings).
class SimulatedFixture : public ::testing::Test {
protected:
    SimulatedFixture() {
        RegisterGameComponents(engine::ComponentRegistry::Global());
        settings.dataDir = folder.Path();
        settings.sdkStartSeconds = 0.01;
        settings.adLoadSeconds = 0.01;
        // Play time is counted in frame time, which the tests step by hand, so 3 s cost no real
        // waiting.
        settings.adPlaySeconds = 3;
    }
    ~SimulatedFixture() override {
        // The SDK is shared and could outlive the fixture, while the listener is one of its
        // members, so it is detached first. The pointer is null if Start was not called.
        if (sdk) sdk->SetAdListener(nullptr);
    }

    SimulatedSdk& Start() {
        GameConsts::Use(settings);
        sdk = std::make_shared<SimulatedSdk>(settings, AdListenerProxy::LoadAdUnits());
        // Set before the wait, so that initSuccessful is logged too.
        sdk->SetAdListener(&calls);
        EXPECT_TRUE(Pump([&] { return sdk->IsAdsReady(); }));
        return *sdk;
    }
    bool Pump(const std::function<bool()>& done) { return engine::testing::PumpUntil(host.host, done); }
    // Returns at once if the call was logged earlier; to wait for a repeat, use Pump with an exact
    // count.
    bool PumpFor(const std::string& call) {
        return Pump([&] { return calls.Count(call) > 0; });
    }

    // Declared first and so destroyed last: the data folder is still there while the host and the
    // SDK go away.
    engine::testing::TempFolder folder;
    Settings settings;
    engine::testing::TestHost host;
    CallLog calls;
    std::shared_ptr<SimulatedSdk> sdk;
};

}  // namespace tindra::simulatedtest

#pragma once

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

#include "client/core/startup/RegisterGameComponents.h"
#include "client/net/ServerManager.h"
#include "client/sdk/SdkBrenn.h"
#include "client/sdk/SdkBrennAd.h"
#include "client/state/LocalStorage.h"
#include "engine/assets/ComponentRegistry.h"
#include "tests/client/net/TimeServiceRoute.h"
#include "tests/client/sdk/AdFakeMediation.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestHost.h"

namespace tindra::testing {

inline engine::Task<void> SetWhenDone(engine::Task<void> task, bool* done) {
    co_await std::move(task);
    *done = true;
}

/// A headless game with the SDK facade on the mediation double and a recording tracker, and the local
/// storage in a fresh folder. Members go in reverse: the game (and the facade's listener) before the double.
class AdFixture : public ::testing::Test {
protected:
    AdFixture() {
        RegisterGameComponents(engine::ComponentRegistry::Global());
        LocalStorage::Open(folder.Path());
    }
    ~AdFixture() override { LocalStorage::Close(); }

    /// Steps frames until `done` holds, giving the double's worker time between frames.
    bool PumpUntil(const std::function<bool()>& done) { return engine::testing::PumpUntil(game.host, done); }

    /// Synchronises the server clock with a time service on loopback answering `serverTime`.
    void SyncServerClock(std::int32_t serverTime = 1'700'000'000) {
        ::tindra::testing::ServeTimeService(timeService.Routes(), serverTime);
        timeService.Start();
        engine::TaskScope scope;
        bool synced = false;
        engine::Spawn(scope, SetWhenDone(ServerManager::Initialize(timeService.Url("/v1/now")), &synced));
        if (!PumpUntil([&] { return synced; })) ADD_FAILURE() << "the server clock did not synchronise";
    }

    /// The calls of the double that start with `prefix` ("Load", "Show").
    std::vector<std::string> CallsStartingWith(const std::string& prefix) const {
        std::vector<std::string> found;
        for (const std::string& call : ads->Calls())
            if (call.rfind(prefix, 0) == 0) found.push_back(call);
        return found;
    }

    engine::testing::TempFolder folder;
    engine::testing::LoopbackServer timeService;
    std::shared_ptr<FakeMediationAds> ads = std::make_shared<FakeMediationAds>();
    std::shared_ptr<RecordingTracker> tracker = std::make_shared<RecordingTracker>();
    UseFakeSdk useFake{ads, tracker};
    engine::testing::TestHost game;
};

}  // namespace tindra::testing

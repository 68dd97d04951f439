#pragma once

#include <chrono>
#include <string>
#include <thread>

#include "client/core/startup/RegisterGameComponents.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "tests/client/net/GameServerFixture.h"

namespace tindra::testing {

inline constexpr const char* kCommunityTipsPopup = "Canvas_Popup/UITipsPopup";

/// The game's views against the loopback game server, with helpers to wait for its answers.
class CommunityFixture : public GameServerFixture {
protected:
    CommunityFixture() { RegisterGameComponents(engine::ComponentRegistry::Global()); }

    static bool Shown(const std::string& path) {
        engine::GameObject* view = engine::testing::TestHost::Find(path);
        return view != nullptr && view->ActiveInHierarchy();
    }
    int Count(const std::string& path) const {
        int count = 0;
        for (const ReceivedPost& post : Received()) count += post.path == path ? 1 : 0;
        return count;
    }
    /// Runs frames until `done` (the server answers on its own thread in real time), then a few more.
    template <typename Done>
    bool Settle(Done done) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done() && std::chrono::steady_clock::now() < until) {
            host.Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        host.Step(3);
        return done();
    }
};

}  // namespace tindra::testing

#pragma once

#include <chrono>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>

#include "client/core/startup/RegisterGameComponents.h"
#include "client/net/ServerManager.h"
#include "client/state/PlayerData.h"
#include "client/ui/UIManager.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "tests/client/net/GameServerFixture.h"

namespace tindra::testing {

/// The mall's pages from their real templates against a scripted game server, with helpers to find,
/// tap and type as a player would.
class MallScreenTest : public GameServerFixture {
protected:
    MallScreenTest() {
        RegisterGameComponents(engine::ComponentRegistry::Global());
        UIManager::Instance();
        m_Responses = ServerManager::onResponse.Subscribe([this](bool) { ++responses; });
    }

    /// Steps until `count` answers in all have been handled (and a few frames more for what they open).
    bool WaitAnswered(int count = 1) {
        bool done = WaitFor([&] { return responses >= count; });
        host.Step(3);
        return done;
    }

    /// Answers every request with `code` and `data`.
    void AnswerWith(int code, nlohmann::ordered_json data = nlohmann::ordered_json::object(),
                    std::string msg = "") {
        Answer([=](const ReceivedPost&) {
            return Envelope(
                nlohmann::ordered_json{{"code", code}, {"t", kServerTime}, {"msg", msg}, {"data", data}});
        });
    }

    /// Steps frames (letting the server's thread answer) until `done` or about `frames` frames.
    bool WaitFor(const std::function<bool()>& done, int frames = 300) {
        for (int i = 0; i < frames && !done(); ++i) {
            host.Step(1, 0.05);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return done();
    }
    /// Lets any click throttle and opening animation pass.
    void Settle(int frames = 40) { host.Step(frames, 0.05); }

    static engine::GameObject* Find(const std::string& path) {
        engine::GameObject* object = engine::testing::TestHost::Find(path);
        return object != nullptr && object->ActiveInHierarchy() ? object : nullptr;
    }
    static std::string TextAt(const std::string& path) { return engine::testing::TestHost::ReadText(path); }
    void Tap(const std::string& path) {
        host.Click(path);
        host.Step(2);
    }
    void TypeInto(const std::string& path, const std::string& text) {
        auto& field = *engine::testing::TestHost::Require(path).GetComponent<engine::InputField>();
        field.SetText(text);
        host.Step();
    }
    static bool Interactable(const std::string& path) {
        auto* button = engine::testing::TestHost::Require(path).GetComponent<engine::Button>();
        return button != nullptr && button->Interactable();
    }
    static engine::Color ColourAt(const std::string& path) {
        return engine::testing::TestHost::Require(path).GetComponent<engine::Text>()->Color();
    }

    int responses = 0;

private:
    engine::Subscription m_Responses;
};

}  // namespace tindra::testing

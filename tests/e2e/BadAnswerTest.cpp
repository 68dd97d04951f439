/*
 * Checks that a broken answer during the start of the game is reported, leaves nothing half stored
 * and can be retried. A real server runs behind a proxy that passes requests on and spoils the
 * body of the first answer to one chosen path. The client talks to the proxy, shows its connection
 * tips, and after the tips' button is clicked gets the undamaged answer and reaches the game. The
 * test runs once for each pairing of three paths with three kinds of damage.
 */
#include <atomic>
#include <gtest/gtest.h>
#include <httplib.h>
#include <ostream>
#include <string>

#include "client/net/ServerManager.h"
#include "client/state/LocalStorage.h"
#include "client/state/PlayerData.h"
#include "client/tasks/TaskController.h"
#include "tests/e2e/support/GameClient.h"
#include "tests/e2e/support/ServerProcess.h"
#include "tests/support/LoopbackServer.h"

namespace tindra::e2e {
namespace {

// The order is shared with the name table in CaseName, which is indexed by the value.
enum class Damage { Cut, Garbled, Empty };

struct BadAnswer {
    const char* path;
    Damage damage;
};

void PrintTo(const BadAnswer& bad, std::ostream* out) {
    *out << bad.path << " damage " << static_cast<int>(bad.damage);
}

// Cut keeps the first half, so 10 bytes become 5. Garbled overwrites up to four bytes from one
// third on: in a body of 9 bytes, those at 3 to 6. The start never lies past the end, so short and
// empty bodies do not throw.
std::string DamagedBody(std::string body, Damage damage) {
    switch (damage) {
        case Damage::Cut:
            return body.substr(0, body.size() / 2);
        case Damage::Garbled:
            return body.replace(body.size() / 3, 4, "%*!~");
        case Damage::Empty:
            return "";
    }
    return body;
}

/// A proxy in front of the real game server that damages the first answer to one path.
class DamagingProxy {
public:
    // The handler keeps a pointer to this proxy but its own copy of the case. Routes are set
    // before the server starts, so no request arrives without a handler.
    DamagingProxy(const ServerProcess& server, BadAnswer bad) : m_Upstream("127.0.0.1", server.Port()) {
        m_Server.Routes().Post(
            R"((/.*))", [this, bad](const httplib::Request& request, httplib::Response& out) {
                auto answer =
                    m_Upstream.Post(request.path, request.body, request.get_header_value("Content-Type"));
                if (!answer) {
                    out.status = 502;
                    return;
                }
                std::string body = answer->body;
                // The path is tested first, so requests to other paths do not use up the single
                // damage. The exchange returns the old value, which lets exactly one matching
                // request through even when handlers run at the same time.
                if (request.path.ends_with(bad.path) && !m_Damaged.exchange(true))
                    body = DamagedBody(body, bad.damage);
                // The status passes unchanged: the client must notice the fault from the body
                // alone.
                out.status = answer->status;
                out.set_content(body, "text/plain");
            });
        m_Server.Start();
    }
    std::string BaseUrl() const { return m_Server.Url("/v"); }
    bool Damaged() const { return m_Damaged.load(); }

private:
    httplib::Client m_Upstream;
    std::atomic<bool> m_Damaged{false};
    engine::testing::LoopbackServer m_Server;  // last: stops before what its handler uses goes
};

// "user_login_Cut" and the like.
std::string CaseName(const ::testing::TestParamInfo<BadAnswer>& info) {
    // Skips the four characters of "/v1/", and the loop turns the remaining slashes into
    // underscores, as test names may not contain them.
    std::string name = info.param.path + 4;
    for (char& c : name) {
        if (c == '/') c = '_';
    }
    static const char* const kDamages[] = {"Cut", "Garbled", "Empty"};
    return name + "_" + kDamages[static_cast<int>(info.param.damage)];
}

class BadAnswerTest : public ::testing::TestWithParam<BadAnswer> {};

TEST_P(BadAnswerTest, ADamagedAnswerShowsTheConnectionTipsStoresNothingAndTheRetryReachesTheGame) {
    ServerProcess server;
    DamagingProxy proxy(server, GetParam());
    ClientOptions options = OptionsFor(server);
    options.serverUrl = proxy.BaseUrl();
    GameClient client(options);
    client.Start();
    ASSERT_TRUE(client.PumpUntil([] { return GameClient::FindActive(kTips) != nullptr; }));
    EXPECT_TRUE(proxy.Damaged());
    client.Pump(kPopupOpeningFrames);
    EXPECT_EQ(GameClient::TextOf(kTips, "titleText"), "Connction Error");
    EXPECT_EQ(GameClient::SceneName(), "Splash");
    const std::string path = GetParam().path;
    if (path == "/v1/user/login") {
        EXPECT_EQ(ServerManager::AccessToken(), "") << "no token stored";
    }
    // By the time the task status is asked for, login and user info have been answered intact, so
    // these values are expected empty only when one of those two was damaged.
    if (path != "/v1/task/status") {
        EXPECT_EQ(ServerManager::LastUserInfo(), nullptr);
        EXPECT_EQ(LocalStorage::FirstLoginTime(), FromTicks(0)) << "no first login in 1970";
        EXPECT_EQ(LocalStorage::TotalLoginDay(), 0);
    }
    ASSERT_NE(TaskController::Instance(), nullptr);
    EXPECT_FALSE(TaskController::Instance()->Status().has_value());

    // The proxy has spent its one damage, so the repeated request gets the real answer and the
    // start can go on to the game.
    client.Click(kTips, "actionButton");
    ASSERT_TRUE(client.PumpUntil(InGame));
    EXPECT_NE(ServerManager::AccessToken(), "");
    EXPECT_TRUE(TaskController::Instance()->Status().has_value());
    EXPECT_GT(ToUnixSeconds(LocalStorage::FirstLoginTime()), 0);
}

INSTANTIATE_TEST_SUITE_P(
    LoginInfoAndTaskStatus, BadAnswerTest,
    ::testing::Values(BadAnswer{"/v1/user/login", Damage::Cut}, BadAnswer{"/v1/user/login", Damage::Garbled},
                      BadAnswer{"/v1/user/login", Damage::Empty}, BadAnswer{"/v1/info", Damage::Cut},
                      BadAnswer{"/v1/info", Damage::Garbled}, BadAnswer{"/v1/info", Damage::Empty},
                      BadAnswer{"/v1/task/status", Damage::Cut},
                      BadAnswer{"/v1/task/status", Damage::Garbled},
                      BadAnswer{"/v1/task/status", Damage::Empty}),
    CaseName);

}  // namespace
}  // namespace tindra::e2e

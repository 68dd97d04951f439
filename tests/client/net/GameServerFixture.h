#pragma once

#include <functional>
#include <gtest/gtest.h>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "protocol/FormFields.h"
#include "tests/support/LogCapture.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestHost.h"

namespace tindra::testing {

/// One signed POST as the server received it: the path after the stage segment and the form fields in
/// the order they came.
struct ReceivedPost {
    std::string path;  // "/v1/info"
    protocol::FormFields form;

    /// The value of the first field called `name`; empty when absent.
    std::string Field(std::string_view name) const;
    /// The field names in order.
    std::vector<std::string> Names() const;
};

/// What the server answers: an HTTP status and a raw body.
struct ServerReply {
    int status = 200;
    std::string body;
};

/// The answer body of an envelope, encoded the way the game server encodes it.
ServerReply Envelope(const nlohmann::ordered_json& envelope);
/// An envelope with `code` and `data`.
ServerReply Envelope(int code, const nlohmann::ordered_json& data = nlohmann::ordered_json::object());

/// Plays the game server's side on loopback for the request channel: records every signed POST and
/// answers it from `reply` (code 0 and empty data by default); serves the time service at "/v1/now"
/// with kServerTime. Settings point the client at it, the stores live in a temp folder, the server clock
/// is synchronised. Each test gets a fresh process under ctest; the fixture still resets what it set.
class GameServerFixture : public ::testing::Test {
protected:
    static constexpr std::int32_t kServerTime = 1935889321;  // 2031-05-07 03:02:01 UTC
    static constexpr int kVersionCode = 57;
    static constexpr const char* kSalt = "0123456789abcdef0123456789ABCDEF";

    GameServerFixture();
    ~GameServerFixture() override;

    /// Replaces the answer handler; called on the server's thread.
    void Answer(std::function<ServerReply(const ReceivedPost&)> reply);
    /// The POSTs received so far.
    std::vector<ReceivedPost> Received() const;
    /// Runs a task to its end, pumping frames while the server works (rethrows its error).
    void Run(engine::Task<void> task);
    template <typename T>
    T Run(engine::Task<T> task) {
        return engine::testing::PumpToCompletion(host.host, std::move(task));
    }
    /// The full URL of `api` on the server.
    std::string ApiUrl(std::string_view api) const { return m_Server.Url("/v") + std::string(api); }

    engine::testing::TempFolder folder;
    engine::testing::LogCapture logs;
    engine::testing::TestHost host;

private:
    mutable std::mutex m_Mutex;
    std::function<ServerReply(const ReceivedPost&)> m_Reply;
    std::vector<ReceivedPost> m_Received;
    engine::testing::LoopbackServer m_Server;  // last: stops before what its handlers use goes
};

}  // namespace tindra::testing

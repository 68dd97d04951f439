#pragma once

#include <atomic>
#include <functional>
#include <string>
#include <string_view>

#include "tests/support/LoopbackServer.h"

namespace tindra::testing {

/// Canned answers from a real HTTP server on 127.0.0.1 (the shared loopback server): every GET gets the
/// status and body that `answer` gives for its path.
class LoopbackHttpServer {
public:
    struct Answer {
        int status = 200;
        std::string body;
    };
    using Handler = std::function<Answer(std::string_view path)>;

    explicit LoopbackHttpServer(Handler answer);

    /// "http://127.0.0.1:<port>" followed by `path`.
    std::string Url(std::string_view path) const { return m_Server.Url(path); }
    /// Requests answered so far.
    int RequestCount() const { return m_Requests.load(); }

    /// A loopback URL on which nothing listens (the port was bound, then released).
    static std::string DeadUrl(std::string_view path);

private:
    Handler m_Answer;
    std::atomic<int> m_Requests{0};
    engine::testing::LoopbackServer m_Server;  // last: stops before the handler it calls goes
};

using engine::testing::PumpUntil;

}  // namespace tindra::testing

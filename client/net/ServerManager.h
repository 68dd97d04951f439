#pragma once

#include <chrono>
#include <optional>
#include <string>

#include "client/net/SyncTime.h"
#include "engine/async/Task.h"
#include "protocol/JsonRecord.h"

namespace engine {
class HttpClient;
}

namespace tindra {

/// The client's link to the game server and its time service. Process-wide, main thread only.
/// This holds the server clock and the plain GET; the signed request channel builds on the same class.
class ServerManager {
public:
    /// The server clock. Exists once Initialize() has started (reading it earlier is a caller bug) and
    /// then stays the same object for the process; each Initialize() resynchronises it.
    static SyncTime& ServerTime();

    /// Resets the server clock and synchronises it with the time service at GameConsts::SERVER_TIME_URL.
    /// Never throws: when the service cannot be reached or fails, that is logged and the device clock
    /// is used. Run once per start of the start-up sequence.
    static engine::Task<void> Initialize();
    /// Initialize() against the time service at `timeUrl`.
    static engine::Task<void> Initialize(std::string timeUrl);

    /// GET of `url`; the body text unchanged. An HTTP or network error is logged and ends the task
    /// with OperationCanceledException("Request fail url =" + url). The device being offline is not
    /// waited for. `withBlock` is the overlay request; no overlay is hooked up yet. `timeout`, when
    /// given, turns a silent server into a network error after that long.
    static engine::Task<std::string> GetRequestAsync(std::string url, bool withBlock,
                                                     std::optional<std::chrono::milliseconds> timeout = {});

    /// GetRequestAsync, its text read as the JSON record T (ProtocolError when malformed).
    template <typename T>
    static engine::Task<T> GetDataAsync(std::string url, bool withBlock,
                                        std::optional<std::chrono::milliseconds> timeout = {}) {
        std::string text = co_await GetRequestAsync(std::move(url), withBlock, timeout);
        co_return protocol::FromJsonText<T>(text);
    }

    /// The HTTP client every exchange shares; created on first use, lives for the process.
    static engine::HttpClient& Http();
};

}  // namespace tindra

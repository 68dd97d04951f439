#pragma once

#include <chrono>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "client/net/LoginProtocol.h"
#include "client/net/SyncTime.h"
#include "client/net/TokenInvalidException.h"
#include "engine/Forward.h"
#include "engine/async/Task.h"
#include "engine/core/Event.h"
#include "protocol/JsonRecord.h"
#include "protocol/ServerResponse.h"

namespace tindra {

/// The client's one gateway to the game server and its time service: the signed request channel, the
/// account exchanges, the access token and the server clock. Process-wide, main thread only; requests may
/// overlap. Every task here resumes on the main loop.
class ServerManager {
public:
    /// Raised with `withBlock` just before a request is sent (the blocking overlay listens).
    static inline engine::Event<bool> onRequest;
    /// Raised with `withBlock` as soon as a request has completed, successfully or not.
    static inline engine::Event<bool> onResponse;

    /// The server clock. Exists once Initialize() has started (reading it earlier is a caller bug) and
    /// then stays the same object for the process; each Initialize() resynchronises it.
    static SyncTime& ServerTime();

    /// Resets the server clock and synchronises it with the time service at GameConsts::SERVER_TIME_URL.
    /// Never throws: when the service cannot be reached or fails, that is logged and the device clock
    /// is used. Run once per start of the start-up sequence.
    static engine::Task<void> Initialize();
    /// Initialize() against the time service at `timeUrl`.
    static engine::Task<void> Initialize(std::string timeUrl);

    /// The stored access token (protected store; LocalStorage must be open); empty when logged out.
    /// Never log it.
    static std::string AccessToken();
    static void SetAccessToken(std::string_view token);
    /// Empties the stored access token.
    static void ClearToken();
    /// Clears the token and loads the start-up scene "Splash", which restarts the start-up sequence.
    static void ReLogin();

    /// Signs `parameters` (a JSON object, common fields already in), posts them as a form to `url` once
    /// the device has a network (waiting once per frame, no limit) and returns the decoded answer text.
    /// HTTP status >= 400 ends the task with OperationCanceledException("Request fail url =" + url), a
    /// network failure (the configured connect and request time-outs included) with one carrying the
    /// transport's text, an answer that does not decode with the warning "result is empty" and
    /// OperationCanceledException("Request fail url =" + url). Raises onRequest/onResponse around the
    /// exchange. Logs the form and the answer without any access token.
    static engine::Task<std::string> PostRequestAsync(std::string url, nlohmann::ordered_json parameters,
                                                      bool withBlock);

    /// The untyped signed POST of `api` (a path like "/v1/info") on the server URL: `record` (an object of
    /// the record's fields; null or empty for none) followed by t, token (only when not empty),
    /// version_code and test. Returns the decoded answer text; fails as PostRequestAsync. A refusal of `t`
    /// as too far from the server's clock re-syncs the clock from the refusal and sends once more.
    static engine::Task<std::string> PostDataAsync(std::string api, nlohmann::ordered_json record,
                                                   bool withBlock);

    /// The typed signed POST with no record: the answer's envelope. An answer that is not an envelope (empty,
    /// not JSON, no integer code) or a code-0 answer without its `data` object fails as a lost connection
    /// (OperationCanceledException "Request fail url =..."); keys absent inside `data` keep their defaults.
    /// Code 1000 opens the re-login popup, awaits its opening and throws TokenInvalidException; any other
    /// code is returned as it came.
    template <typename T>
    static engine::Task<protocol::ServerResponse<T>> PostDataAsync(std::string api, bool withBlock) {
        return PostTypedAsync<T>(std::move(api), nlohmann::ordered_json::object(), withBlock);
    }
    /// As above with `record`'s fields. Not a coroutine: the record is serialised at once, so a temporary
    /// record may be passed and the task started later.
    template <typename T, typename Record>
    static engine::Task<protocol::ServerResponse<T>> PostDataAsync(std::string api, const Record& record,
                                                                   bool withBlock) {
        return PostTypedAsync<T>(std::move(api), protocol::ToJson(record), withBlock);
    }

    /// GET of `url`; the body text unchanged. Raises onRequest/onResponse around it; does not wait for the
    /// network. An HTTP or network error is logged and ends the task with
    /// OperationCanceledException("Request fail url =" + url). `timeout`, when given, turns a silent
    /// server into a network error after that long.
    static engine::Task<std::string> GetRequestAsync(std::string url, bool withBlock,
                                                     std::optional<std::chrono::milliseconds> timeout = {});

    /// GetRequestAsync, its text read as the JSON record T (ProtocolError when malformed).
    template <typename T>
    static engine::Task<T> GetDataAsync(std::string url, bool withBlock,
                                        std::optional<std::chrono::milliseconds> timeout = {}) {
        std::string text = co_await GetRequestAsync(std::move(url), withBlock, timeout);
        co_return protocol::FromJsonText<T>(text);
    }

    /// Logs in when no token is stored ("/v1/user/login", device or Facebook account, `name` or a
    /// generated "Tindra_" name), then GetUserInfoAsync(false). Throws on any failure; a login answer
    /// without a token is one ("Login Failed: no token…"), and nothing is stored.
    static engine::Task<void> LoginAsync(std::string name);
    /// Posts "/v1/info" (blocking when `afterBind`) and hands the answer to the player's data; a non-zero
    /// code clears the token and throws "Login Failed code = N". Login-day bookkeeping unless `afterBind`.
    static engine::Task<void> GetUserInfoAsync(bool afterBind);
    /// Posts "/v1/user/bind" with blocking; the envelope as it came.
    static engine::Task<protocol::ServerResponse<LoginProtocol::BindAccountResponse>> BindAsync(
        LoginProtocol::BindAccountRequest req);
    /// Posts "/v1/user/feedback" with blocking; the envelope as it came.
    static engine::Task<protocol::ServerResponse<protocol::EmptyResponse>> FeedbackAsync(
        std::string feedback);
    /// Login-day bookkeeping: stores this and the first login time; when whole 24-hour periods since the
    /// first login exceed the stored login day count, resets today's scratched cards and stores the count.
    /// Needs the server clock and LocalStorage.
    static void CheckIsFirstLogin(const LoginProtocol::UserInfo& info);
    /// The last successful "/v1/info" answer, whole; null before the first. Valid until the next one.
    static const LoginProtocol::InfoResponse* LastUserInfo();

    /// The HTTP client every exchange shares; created on first use, lives for the process.
    static engine::HttpClient& Http();

private:
    /// The server's clock from an answer that refused the request's `t` (kCodeStaleTime); none otherwise.
    static std::optional<std::int64_t> StaleTimeRefusal(const std::string& text);

    template <typename T>
    static engine::Task<protocol::ServerResponse<T>> PostTypedAsync(std::string api,
                                                                    nlohmann::ordered_json record,
                                                                    bool withBlock) {
        std::string text = co_await PostDataAsync(api, std::move(record), withBlock);
        nlohmann::ordered_json json = ParseEnvelope(api, text);
        protocol::ServerResponse<T> response;
        protocol::JsonProblems problems;
        protocol::FromJson(json, response, &problems);
        LogProblems(api, problems);
        if (response.code == protocol::kCodeTokenInvalid) {
            co_await OpenReloginPopupAsync();
            throw TokenInvalidException();
        }
        if constexpr (!std::is_same_v<T, protocol::EmptyResponse>) {
            if (response.code == protocol::kCodeOk) RequireData(api, json, IsList<T>::value);
        }
        co_return response;
    }

    /// The JSON envelope of an answer text: an object with an integer "code". Anything else fails the
    /// request (FailUnreadable).
    static nlohmann::ordered_json ParseEnvelope(const std::string& api, const std::string& text);
    /// Fails the request (FailUnreadable) unless `envelope` holds a "data" object (an array when `list`).
    static void RequireData(const std::string& api, const nlohmann::ordered_json& envelope, bool list);
    /// Answers whose data is a list of records (the mall's lists) arrive as a JSON array.
    template <typename T>
    struct IsList : std::false_type {};
    template <typename T>
    struct IsList<std::vector<T>> : std::true_type {};
    /// Logs why the answer of `url` is unusable, with only the size and hash of `text`, and throws
    /// OperationCanceledException("Request fail url =" + url), as a failed transport does.
    [[noreturn]] static void FailUnreadable(const std::string& url, std::string_view reason,
                                            std::string_view text);
    /// Logs the fields an envelope read rejected.
    static void LogProblems(const std::string& api, const protocol::JsonProblems& problems);
    /// Opens the re-login popup and completes once it is open.
    static engine::Task<void> OpenReloginPopupAsync();
};

}  // namespace tindra

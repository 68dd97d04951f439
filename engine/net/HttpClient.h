#pragma once

#include <memory>
#include <string>

#include "engine/async/Cancellation.h"
#include "engine/async/Task.h"
#include "engine/net/HttpRequest.h"
#include "engine/net/HttpResult.h"

namespace engine {

namespace detail {
class HttpWorker;
}

/// HTTP over libcurl on one background thread. Requests are started and awaited on the main thread; the
/// awaiting coroutine always resumes from the frame loop (the worker posts completions through
/// MainThread::Post), never inline from the worker. Requests may overlap freely. Main thread only.
///
/// An HTTP error status or a failed connection is not an exception: it comes back in HttpResult. Only
/// cancellation throws (OperationCanceledException).
///
/// Lifetime: a task returned by Send keeps no reference to the client. Destroying the awaiting coroutine
/// (its scope cancelled) abandons the transfer: the connection is closed and the coroutine is never resumed.
/// Destroying the client aborts everything in flight: each awaiter resumes in a later frame with a Network
/// error "aborted", and tasks started afterwards complete at once the same way.
class HttpClient {
public:
    /// Starts the worker thread.
    HttpClient();
    /// Stops and joins the worker thread (see above for requests in flight).
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    /// Sends the request when the task starts and completes with its result. A cancelled token aborts the
    /// transfer and ends the task with OperationCanceledException in the next coroutine pass.
    Task<HttpResult> Send(HttpRequest request, CancellationToken token = {});

    /// GET of `url`; the body is the answer's text.
    Task<HttpResult> Get(std::string url, CancellationToken token = {});
    /// Form POST of `fields` (see EncodeForm) to `url`.
    Task<HttpResult> PostForm(std::string url, FormFields fields, CancellationToken token = {});
    /// GET of `url` into memory; the body holds the raw bytes (a picture to decode, say).
    Task<HttpResult> Download(std::string url, CancellationToken token = {});
    /// The same within `limits`: a time-out is a Network error, a larger answer a Refused one.
    Task<HttpResult> Download(std::string url, DownloadLimits limits, CancellationToken token = {});

    /// Closes every connection now, the kept-alive idle ones included, so a server stopping next waits for
    /// none of them. Transfers in flight end as on destruction ("aborted"); later requests connect anew.
    void CloseConnections();

private:
    // Shared only so tasks can hold a weak reference; the client is its one owner.
    std::shared_ptr<detail::HttpWorker> m_Worker;
};

}  // namespace engine

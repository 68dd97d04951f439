#include "engine/net/HttpClient.h"

#include <exception>
#include <utility>

#include "engine/net/detail/HttpTransfer.h"
#include "engine/net/detail/HttpWorker.h"

namespace engine {
namespace {

using detail::HttpTransfer;
using detail::HttpWorker;

/// Abandons the transfer when the awaiting frame dies (or gives up) before the completion arrived.
class AbandonOnExit {
public:
    AbandonOnExit(std::weak_ptr<HttpWorker> worker, std::shared_ptr<HttpTransfer> transfer)
        : m_Worker(std::move(worker)), m_Transfer(std::move(transfer)) {}
    ~AbandonOnExit() { Abandon(); }
    AbandonOnExit(const AbandonOnExit&) = delete;
    AbandonOnExit& operator=(const AbandonOnExit&) = delete;

    void Abandon() {
        if (m_Transfer->completed || m_Transfer->abandoned.exchange(true)) return;
        if (auto worker = m_Worker.lock()) worker->Abort(m_Transfer);
    }

private:
    std::weak_ptr<HttpWorker> m_Worker;
    std::shared_ptr<HttpTransfer> m_Transfer;
};

HttpResult Aborted() {
    HttpResult result;
    result.error = HttpErrorKind::Network;
    result.errorText = "aborted";
    return result;
}

// A free coroutine holding only a weak reference, so it may outlive the client.
Task<HttpResult> RunTransfer(std::weak_ptr<HttpWorker> weakWorker, HttpRequest request,
                             CancellationToken token) {
    token.ThrowIfCancellationRequested();
    auto transfer = std::make_shared<HttpTransfer>(std::move(request));
    if (auto worker = weakWorker.lock()) {
        worker->Submit(transfer);
    } else {
        co_return Aborted();
    }
    AbandonOnExit guard(weakWorker, transfer);
    auto registration = token.Register([&guard, &transfer] {
        guard.Abandon();
        transfer->done.TrySetException(std::make_exception_ptr(OperationCanceledException()));
    });
    co_await transfer->done;
    co_return std::move(transfer->result);
}

}  // namespace

HttpClient::HttpClient() : m_Worker(std::make_shared<HttpWorker>()) {}

HttpClient::~HttpClient() {
    m_Worker.reset();
}

void HttpClient::CloseConnections() {
    // The worker's multi handle owns the connection cache; ending the worker closes it (curl has no call
    // that closes idle connections and leaves the handle).
    m_Worker.reset();
    m_Worker = std::make_shared<HttpWorker>();
}

Task<HttpResult> HttpClient::Send(HttpRequest request, CancellationToken token) {
    return RunTransfer(m_Worker, std::move(request), std::move(token));
}

Task<HttpResult> HttpClient::Get(std::string url, CancellationToken token) {
    return Send(HttpRequest::Get(std::move(url)), std::move(token));
}

Task<HttpResult> HttpClient::PostForm(std::string url, FormFields fields, CancellationToken token) {
    return Send(HttpRequest::PostForm(std::move(url), std::move(fields)), std::move(token));
}

Task<HttpResult> HttpClient::Download(std::string url, CancellationToken token) {
    return Send(HttpRequest::Get(std::move(url)), std::move(token));
}

Task<HttpResult> HttpClient::Download(std::string url, DownloadLimits limits, CancellationToken token) {
    return Send(HttpRequest::Download(std::move(url), limits), std::move(token));
}

}  // namespace engine

#pragma once

#include <curl/curl.h>
#include <memory>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <vector>

namespace engine::detail {

struct HttpTransfer;

/// The background half of HttpClient: one thread driving a curl multi handle. It sleeps in curl_multi_poll
/// and is woken by curl_multi_wakeup when work arrives. Each finished transfer is handed to the main thread
/// through MainThread::Post; nothing here resumes a coroutine.
///
/// Destruction stops the thread and joins it; transfers still queued or in flight then complete with a
/// Network error "aborted" (posted like any other completion). Submit and Abort are thread-safe.
class HttpWorker {
public:
    HttpWorker();
    ~HttpWorker();
    HttpWorker(const HttpWorker&) = delete;
    HttpWorker& operator=(const HttpWorker&) = delete;

    /// Queues a transfer; its completion is posted to the main thread when it ends.
    void Submit(std::shared_ptr<HttpTransfer> transfer);
    /// Stops a transfer whose awaiter is gone (the caller has set its `abandoned` flag): the worker removes
    /// it and closes its connection. Harmless when it has already finished.
    void Abort(std::shared_ptr<HttpTransfer> transfer);

private:
    void Run();
    /// Takes the queued submissions and aborts; false once stopping.
    bool TakeQueued(std::vector<std::shared_ptr<HttpTransfer>>& added,
                    std::vector<std::shared_ptr<HttpTransfer>>& aborted);
    void Start(std::shared_ptr<HttpTransfer> transfer);
    void Drop(HttpTransfer& transfer);
    void CollectFinished();
    void AbortAll();

    CURLM* m_Multi = nullptr;
    std::mutex m_Mutex;
    std::vector<std::shared_ptr<HttpTransfer>> m_Submitted;
    std::vector<std::shared_ptr<HttpTransfer>> m_Aborted;
    bool m_Stopping = false;
    // Worker thread only.
    std::unordered_map<HttpTransfer*, std::shared_ptr<HttpTransfer>> m_Running;
    std::thread m_Thread;
};

/// Posts the transfer's completion to the main thread, where it wakes the awaiter unless abandoned.
void PostCompletion(std::shared_ptr<HttpTransfer> transfer);

}  // namespace engine::detail

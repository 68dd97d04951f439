/*
 * Runs HTTP transfers on one background thread that drives a curl multi handle. Submit and Abort
 * append to queues under a mutex and wake the thread; Run swaps those queues out, starts or drops
 * transfers, lets curl make progress and passes finished ones to PostCompletion, which signals the
 * awaiter on the main thread. m_Running holds a reference to each transfer whose easy handle is in
 * the multi handle, so the raw pointer given to curl stays valid. Once m_Stopping is set, the loop
 * ends and AbortAll settles what is left.
 */
#include "engine/net/detail/HttpWorker.h"

#include <mutex>

#include "engine/async/MainThread.h"
#include "engine/core/Log.h"
#include "engine/net/detail/HttpTransfer.h"

namespace engine::detail {
namespace {

// curl_multi_poll returns earlier for curl's own timers and for wake-ups; this only bounds an idle sleep.
constexpr int kIdleWaitMs = 10'000;

void InitCurlOnce() {
    // Once per process and never cleaned up: other threads may still hold easy handles at exit.
    static std::once_flag once;
    std::call_once(once, [] {
        if (curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) Debug::LogError("curl_global_init failed");
    });
}

}  // namespace

void PostCompletion(std::shared_ptr<HttpTransfer> transfer) {
    MainThread::Post([transfer = std::move(transfer)] {
        // Checked when the callback runs, because the awaiter may have gone away after the post.
        if (transfer->abandoned.load()) return;
        transfer->completed = true;
        transfer->done.TrySetResult();
    });
}

HttpWorker::HttpWorker() {
    InitCurlOnce();
    m_Multi = curl_multi_init();
    ENGINE_ASSERT(m_Multi != nullptr, "curl_multi_init failed (out of memory?)");
    // Started last, since Run uses m_Multi straight away.
    m_Thread = std::thread([this] { Run(); });
}

HttpWorker::~HttpWorker() {
    {
        std::lock_guard lock(m_Mutex);
        m_Stopping = true;
    }
    curl_multi_wakeup(m_Multi);
    // Joined before the multi handle is freed: AbortAll still removes easy handles from it on the
    // worker thread.
    m_Thread.join();
    curl_multi_cleanup(m_Multi);
}

void HttpWorker::Submit(std::shared_ptr<HttpTransfer> transfer) {
    bool accepted = false;
    {
        std::lock_guard lock(m_Mutex);
        if (!m_Stopping) {
            m_Submitted.push_back(transfer);
            accepted = true;
        }
    }
    if (accepted) {
        curl_multi_wakeup(m_Multi);
        return;
    }
    // The worker may already have passed AbortAll and would not look at the queue again, so the
    // refusal is completed here, on the caller's thread.
    transfer->Fail("aborted");
    PostCompletion(std::move(transfer));
}

void HttpWorker::Abort(std::shared_ptr<HttpTransfer> transfer) {
    {
        std::lock_guard lock(m_Mutex);
        if (m_Stopping) return;
        m_Aborted.push_back(std::move(transfer));
    }
    curl_multi_wakeup(m_Multi);
}

bool HttpWorker::TakeQueued(std::vector<std::shared_ptr<HttpTransfer>>& added,
                            std::vector<std::shared_ptr<HttpTransfer>>& aborted) {
    std::lock_guard lock(m_Mutex);
    // Leaves both queues untouched, so AbortAll still finds the waiting submissions.
    if (m_Stopping) return false;
    added.swap(m_Submitted);
    aborted.swap(m_Aborted);
    return true;
}

void HttpWorker::Run() {
    std::vector<std::shared_ptr<HttpTransfer>> added;
    std::vector<std::shared_ptr<HttpTransfer>> aborted;
    while (TakeQueued(added, aborted)) {
        for (auto& transfer : added) Start(std::move(transfer));
        added.clear();
        for (auto& transfer : aborted) {
            // Not found when the transfer has already finished, or when Start skipped it as
            // abandoned.
            if (auto found = m_Running.find(transfer.get()); found != m_Running.end()) {
                Drop(*transfer);
                m_Running.erase(found);
            }
        }
        aborted.clear();
        int running = 0;
        curl_multi_perform(m_Multi, &running);
        // Must come before the poll, or a transfer that has just finished could wait out the idle
        // sleep before its completion is posted.
        CollectFinished();
        // A wake-up sent since TakeQueued is remembered by curl and ends this call at once, so new
        // work is not delayed.
        curl_multi_poll(m_Multi, nullptr, 0, kIdleWaitMs, nullptr);
    }
    AbortAll();
}

void HttpWorker::Start(std::shared_ptr<HttpTransfer> transfer) {
    if (transfer->abandoned.load()) return;
    if (!transfer->Prepare()) {
        PostCompletion(std::move(transfer));
        return;
    }
    // CollectFinished reads this pointer back to find the entry in m_Running.
    curl_easy_setopt(transfer->easy, CURLOPT_PRIVATE, transfer.get());
    if (curl_multi_add_handle(m_Multi, transfer->easy) != CURLM_OK) {
        transfer->ReleaseHandle();
        transfer->Fail("could not start the transfer");
        PostCompletion(std::move(transfer));
        return;
    }
    auto* key = transfer.get();
    m_Running.emplace(key, std::move(transfer));
}

void HttpWorker::Drop(HttpTransfer& transfer) {
    curl_multi_remove_handle(m_Multi, transfer.easy);
    transfer.ReleaseHandle();
}

void HttpWorker::CollectFinished() {
    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(m_Multi, &queued)) {
        if (message->msg != CURLMSG_DONE) continue;
        // Read everything from the message first: removing the handle invalidates it.
        CURL* easy = message->easy_handle;
        CURLcode code = message->data.result;
        void* key = nullptr;
        curl_easy_getinfo(easy, CURLINFO_PRIVATE, &key);
        auto found = m_Running.find(static_cast<HttpTransfer*>(key));
        if (found == m_Running.end()) continue;
        // Takes over the map's reference, so the transfer outlives the erase.
        auto transfer = std::move(found->second);
        m_Running.erase(found);
        // Reads the easy handle, so it has to run before Drop frees it.
        transfer->Finish(code);
        Drop(*transfer);
        if (!transfer->abandoned.load()) PostCompletion(std::move(transfer));
    }
}

void HttpWorker::AbortAll() {
    std::vector<std::shared_ptr<HttpTransfer>> pending;
    {
        std::lock_guard lock(m_Mutex);
        // Locked because other threads may still be calling Submit.
        pending.swap(m_Submitted);
        m_Aborted.clear();
    }
    for (auto& [key, transfer] : m_Running) {
        Drop(*transfer);
        pending.push_back(std::move(transfer));
    }
    m_Running.clear();
    for (auto& transfer : pending) {
        if (transfer->abandoned.load()) continue;
        transfer->Fail("aborted");
        PostCompletion(std::move(transfer));
    }
}

}  // namespace engine::detail

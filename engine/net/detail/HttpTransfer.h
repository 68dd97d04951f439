#pragma once

#include <atomic>
#include <curl/curl.h>
#include <string>

#include "engine/async/TaskCompletionSource.h"
#include "engine/net/HttpRequest.h"
#include "engine/net/HttpResult.h"

namespace engine::detail {

/// One request in flight, shared by the awaiting coroutine, the worker and the completion posted to the
/// main thread, so whichever lets go last frees it and none of them can see freed memory.
///
/// Threads: the curl fields and `result` belong to the worker until it posts the completion (the main-thread
/// queue's lock orders that hand-over); `done` and `completed` are main-thread only; `abandoned` is shared.
struct HttpTransfer {
    explicit HttpTransfer(HttpRequest request);
    ~HttpTransfer();
    HttpTransfer(const HttpTransfer&) = delete;
    HttpTransfer& operator=(const HttpTransfer&) = delete;

    /// Worker: creates and configures the easy handle. False (with `result` filled) when curl refuses.
    bool Prepare();
    /// Worker: fills `result` from the finished easy handle.
    void Finish(CURLcode code);
    /// Worker: ends the transfer without an answer; `result` becomes a `kind` error with `text`.
    void Fail(const std::string& text, HttpErrorKind kind = HttpErrorKind::Network);
    /// Frees the easy handle and its header list; the handle must not be in a multi handle any more.
    void ReleaseHandle();

    HttpRequest request;
    std::string body;
    HttpResult result;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    char errorBuffer[CURL_ERROR_SIZE] = {};
    std::string statusLine;
    /// The body passed request.maxBodyBytes and receiving stopped.
    bool tooLarge = false;

    /// Set by the main thread when nobody awaits the result any more: the worker drops the transfer and the
    /// posted completion does nothing.
    std::atomic<bool> abandoned{false};
    bool completed = false;
    TaskCompletionSource<void> done;
};

}  // namespace engine::detail

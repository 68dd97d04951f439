#pragma once

#include <cstdint>
#include <string>

namespace engine {

/// How a request ended.
enum class HttpErrorKind : std::uint8_t {
    /// An answer with a status below 400.
    None,
    /// An answer with status 400 or above; its body is kept.
    Http,
    /// No answer: connection refused, name resolution, time-out, aborted.
    Network,
    /// Not fetched or not kept by the client's own rules: a scheme other than http/https (redirects
    /// included), or an answer larger than the request's maxBodyBytes. Nothing of the body is kept.
    Refused,
};

/// The outcome of one request, as the awaiting coroutine receives it.
struct HttpResult {
    /// The final answer's status code (after redirects); 0 when no answer came.
    long status = 0;
    /// The answer's bytes as received (binary-safe: may hold NULs).
    std::string body;
    HttpErrorKind error = HttpErrorKind::None;
    /// Empty on success. For Http errors the status line ("HTTP/1.1 404 Not Found", or "HTTP 404" when the
    /// answer had none); for Network errors the transport's own text ("aborted" when the client shut down);
    /// for Refused the rule that refused it.
    std::string errorText;

    bool Succeeded() const { return error == HttpErrorKind::None; }
};

}  // namespace engine

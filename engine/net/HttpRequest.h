#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "engine/net/FormEncoder.h"

namespace engine {

/// The HTTP verbs the client speaks.
enum class HttpMethod : std::uint8_t { Get, Post };

/// Bounds for fetching something another party named (a picture URL in server data, say), so a slow, huge
/// or endless answer cannot stall or exhaust the game.
struct DownloadLimits {
    std::chrono::milliseconds timeout;
    std::size_t maxBytes;
};

/// One request for HttpClient::Send. A plain value: it is moved into the transfer, so nothing in it needs to
/// outlive the call. Only http and https URLs are fetched (others end Refused); redirects are followed
/// (within those schemes).
struct HttpRequest {
    HttpMethod method = HttpMethod::Get;
    std::string url;
    /// POST only: sent URL-encoded (see EncodeForm) as application/x-www-form-urlencoded; charset=UTF-8.
    FormFields form;
    /// Gives up with a Network error after this long. None by default: the caller decides how long to wait.
    std::optional<std::chrono::milliseconds> timeout;
    /// Gives up with a Network error when the connection is not made within this long. None: libcurl's own.
    std::optional<std::chrono::milliseconds> connectTimeout;
    /// Ends the transfer with a Refused error once the answer's body would pass this many bytes (at once
    /// when its declared length already does). None: no limit.
    std::optional<std::size_t> maxBodyBytes;
    /// PEM file of the certificate authorities an https server's certificate must chain to, instead of the
    /// system's (a private CA). Empty: the system's. The certificate is verified either way.
    std::string caFile;

    /// A GET of `url`.
    static HttpRequest Get(std::string url);
    /// A form POST of `fields`, in their order, to `url`.
    static HttpRequest PostForm(std::string url, FormFields fields);
    /// A GET of `url` within `limits`.
    static HttpRequest Download(std::string url, DownloadLimits limits);
};

}  // namespace engine

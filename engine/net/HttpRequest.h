#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

#include "engine/net/FormEncoder.h"

namespace engine {

/// The HTTP verbs the client speaks.
enum class HttpMethod : std::uint8_t { Get, Post };

/// One request for HttpClient::Send. A plain value: it is moved into the transfer, so nothing in it needs to
/// outlive the call. Only http and https URLs are fetched; redirects are followed (within those schemes).
struct HttpRequest {
    HttpMethod method = HttpMethod::Get;
    std::string url;
    /// POST only: sent URL-encoded (see EncodeForm) as application/x-www-form-urlencoded; charset=UTF-8.
    FormFields form;
    /// Gives up with a Network error after this long. None by default: the caller decides how long to wait.
    std::optional<std::chrono::milliseconds> timeout;

    /// A GET of `url`.
    static HttpRequest Get(std::string url);
    /// A form POST of `fields`, in their order, to `url`.
    static HttpRequest PostForm(std::string url, FormFields fields);
};

}  // namespace engine

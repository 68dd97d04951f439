/*
 * Builds HttpRequest values for common cases, leaving every field not named here at its default.
 */
#include "engine/net/HttpRequest.h"

namespace engine {

HttpRequest HttpRequest::Get(std::string url) {
    HttpRequest request;
    request.url = std::move(url);
    return request;
}

HttpRequest HttpRequest::PostForm(std::string url, FormFields fields) {
    HttpRequest request;
    request.method = HttpMethod::Post;
    request.url = std::move(url);
    request.form = std::move(fields);
    return request;
}

// Fills both optionals, so a limit of zero still counts as set and does not mean unlimited.
HttpRequest HttpRequest::Download(std::string url, DownloadLimits limits) {
    HttpRequest request = Get(std::move(url));
    request.timeout = limits.timeout;
    request.maxBodyBytes = limits.maxBytes;
    return request;
}

}  // namespace engine

/*
 * Carries one request through a libcurl easy handle and turns the outcome into an HttpResult.
 * Prepare() configures the handle, OnBody and OnHeader collect the answer while curl runs it,
 * Finish() classifies the end, and ReleaseHandle() frees the curl objects. Curl holds raw pointers
 * into this object, so it must stay at one address while the handle is in use.
 */
#include "engine/net/detail/HttpTransfer.h"

#include <string_view>

namespace engine::detail {
namespace {

std::string_view TrimEnd(std::string_view text) {
    while (!text.empty() && (text.back() == '\r' || text.back() == '\n' || text.back() == ' ')) {
        text.remove_suffix(1);
    }
    return text;
}

size_t OnBody(char* data, size_t size, size_t count, void* user) {
    auto& transfer = *static_cast<HttpTransfer*>(user);
    const auto& limit = transfer.request.maxBodyBytes;
    // The body never grows past the limit, so the subtraction cannot wrap. With a limit of 100 and
    // 80 bytes held, a chunk of 20 fits and one of 30 is refused.
    if (limit && size * count > *limit - transfer.result.body.size()) {
        transfer.tooLarge = true;
        return 0;  // curl ends the transfer with a write error
    }
    transfer.result.body.append(data, size * count);
    return size * count;
}

// Keeps the last status line, so after redirects and "100 Continue" it is the final answer's.
size_t OnHeader(char* data, size_t size, size_t count, void* user) {
    std::string_view line(data, size * count);
    if (line.starts_with("HTTP/")) static_cast<HttpTransfer*>(user)->statusLine = TrimEnd(line);
    // Any other count would make curl fail the transfer.
    return size * count;
}

}  // namespace

HttpTransfer::HttpTransfer(HttpRequest request) : request(std::move(request)) {
    // The parameter hides the member and has already been moved from, so this-> is needed to read
    // the stored request.
    if (this->request.method == HttpMethod::Post) body = EncodeForm(this->request.form);
}

HttpTransfer::~HttpTransfer() {
    ReleaseHandle();
}

bool HttpTransfer::Prepare() {
    easy = curl_easy_init();
    if (easy == nullptr) {
        Fail("could not create a transfer");
        return false;
    }
    curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str());
    // URLs can come from server data: never let one read local files or speak other protocols.
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    // An eleventh redirect ends the transfer with a curl error, which Finish() reports as Network.
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 10L);
    // Keeps libcurl from using signals, which are unsuitable in a process with several threads.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, errorBuffer);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &OnBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, this);
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &OnHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, this);
    if (!request.caFile.empty()) curl_easy_setopt(easy, CURLOPT_CAINFO, request.caFile.c_str());
    if (request.timeout)
        curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(request.timeout->count()));
    if (request.connectTimeout)
        curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(request.connectTimeout->count()));
    // A declared length over the limit is refused before any of the body comes; OnBody bounds the rest.
    if (request.maxBodyBytes)
        curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(*request.maxBodyBytes));
    if (request.method == HttpMethod::Post) {
        headers =
            curl_slist_append(headers, "Content-Type: application/x-www-form-urlencoded; charset=UTF-8");
        // curl would add "Expect: 100-continue" to larger bodies; the form goes out in one piece instead.
        headers = curl_slist_append(headers, "Expect:");
        curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers);
        // Curl keeps only the pointer, so body must stay unchanged until the transfer ends; the
        // size is given separately below.
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, body.c_str());
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
    }
    return true;
}

// Reads the status from the handle, so it must run before ReleaseHandle(). A result that matches
// no branch, such as CURLE_OK with status 200, keeps its default error of None.
void HttpTransfer::Finish(CURLcode code) {
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &result.status);
    std::string_view text = TrimEnd(errorBuffer);
    // The error buffer holds the more specific text; curl's generic wording for the code is used
    // when it is empty.
    std::string transportText = text.empty() ? curl_easy_strerror(code) : std::string(text);
    // Must be tested first: when OnBody stops the transfer, curl reports a write error, which
    // would otherwise end up as Network.
    if (tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
        Fail("answer larger than " + std::to_string(request.maxBodyBytes.value_or(0)) + " bytes",
             HttpErrorKind::Refused);
    } else if (code == CURLE_PEER_FAILED_VERIFICATION) {
        result.error = HttpErrorKind::Network;
        result.errorText = "the server's certificate is not trusted: " + transportText;
    } else if (code == CURLE_SSL_CACERT_BADFILE) {
        result.error = HttpErrorKind::Network;
        result.errorText = "cannot read the CA file " + request.caFile + ": " + transportText;
    } else if (code == CURLE_UNSUPPORTED_PROTOCOL) {
        Fail(transportText, HttpErrorKind::Refused);
    } else if (code != CURLE_OK) {
        result.error = HttpErrorKind::Network;
        result.errorText = transportText;
    } else if (result.status >= 400) {
        result.error = HttpErrorKind::Http;
        result.errorText = statusLine.empty() ? "HTTP " + std::to_string(result.status) : statusLine;
    }
}

// Replaces the whole result, so status returns to 0 and the error fields must be set after the
// reset.
void HttpTransfer::Fail(const std::string& text, HttpErrorKind kind) {
    // A part-received answer would only mislead.
    result = HttpResult{};
    result.error = kind;
    result.errorText = text;
}

// The header list is freed after the handle that refers to it. Clearing both pointers makes a
// repeated call harmless, as when the destructor runs after an earlier release.
void HttpTransfer::ReleaseHandle() {
    if (easy != nullptr) curl_easy_cleanup(easy);
    easy = nullptr;
    if (headers != nullptr) curl_slist_free_all(headers);
    headers = nullptr;
}

}  // namespace engine::detail

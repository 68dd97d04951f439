#pragma once

#include <openssl/ssl.h>
#include <string>

namespace tindra::server {

/// The server side of TLS: a certificate chain and its private key, both PEM files, loaded once and
/// shared by every connection of a listener. TLS 1.2 at least.
class TlsContext {
public:
    /// Throws std::runtime_error naming the file and OpenSSL's reason when either cannot be used.
    TlsContext(const std::string& certificateFile, const std::string& keyFile);
    ~TlsContext();
    TlsContext(const TlsContext&) = delete;
    TlsContext& operator=(const TlsContext&) = delete;

    SSL_CTX* Get() const { return m_Context; }

private:
    SSL_CTX* m_Context = nullptr;
};

}  // namespace tindra::server

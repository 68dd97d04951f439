/*
 * Builds an OpenSSL server context in the constructor and owns it until destruction. The chain,
 * the key and their match are checked in that order, and the first failure throws with OpenSSL's
 * reason.
 */
#include "server/core/TlsContext.h"

#include <openssl/err.h>
#include <stdexcept>

namespace tindra::server {
namespace {

std::string LastOpenSslError() {
    // Takes the oldest queued error, then empties this thread's queue so that leftovers are not
    // reported for a later failure.
    unsigned long code = ERR_get_error();
    ERR_clear_error();
    if (code == 0) return "unknown error";
    char text[256];
    ERR_error_string_n(code, text, sizeof(text));
    return text;
}

}  // namespace

TlsContext::TlsContext(const std::string& certificateFile, const std::string& keyFile) {
    m_Context = SSL_CTX_new(TLS_server_method());
    if (m_Context == nullptr) throw std::runtime_error("cannot create a TLS context: " + LastOpenSslError());
    SSL_CTX_set_min_proto_version(m_Context, TLS1_2_VERSION);
    SSL_CTX_set_options(m_Context, SSL_OP_NO_COMPRESSION | SSL_OP_NO_RENEGOTIATION);
    auto fail = [this](const std::string& what) {
        std::string reason = LastOpenSslError();
        // A constructor that throws never reaches its destructor, so the context is freed here.
        SSL_CTX_free(m_Context);
        m_Context = nullptr;
        throw std::runtime_error(what + ": " + reason);
    };
    // The chain file must hold the server's own certificate first, followed by any intermediates.
    if (SSL_CTX_use_certificate_chain_file(m_Context, certificateFile.c_str()) != 1)
        fail("cannot use the TLS certificate " + certificateFile);
    if (SSL_CTX_use_PrivateKey_file(m_Context, keyFile.c_str(), SSL_FILETYPE_PEM) != 1)
        fail("cannot use the TLS key " + keyFile);
    if (SSL_CTX_check_private_key(m_Context) != 1)
        fail("the TLS key " + keyFile + " does not match the certificate " + certificateFile);
}

TlsContext::~TlsContext() {
    SSL_CTX_free(m_Context);
}

}  // namespace tindra::server

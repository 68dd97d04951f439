/*
 * Issues and verifies access tokens while storing only their hashes. IssueToken and VerifyToken
 * both hash the hex text, not the raw bytes, so a change to one side must be made to the other or
 * stored tokens are no longer found.
 */
#include "server/account/TokenStore.h"

#include <array>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <stdexcept>

namespace tindra::server {
namespace {

// Writes the high half of each byte first, so 0x2F becomes "2f". Stored hashes depend on this
// form.
std::string Hex(const unsigned char* bytes, std::size_t size) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text;
    text.reserve(size * 2);
    for (std::size_t index = 0; index < size; ++index) {
        text += kDigits[bytes[index] >> 4];
        text += kDigits[bytes[index] & 0x0f];
    }
    return text;
}

std::string Sha256(std::string_view text) {
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned int size = 0;
    // The buffer fits the largest digest OpenSSL offers; size receives the length actually
    // written, 32 bytes for SHA-256.
    if (EVP_Digest(text.data(), text.size(), digest.data(), &size, EVP_sha256(), nullptr) != 1) {
        throw std::runtime_error("SHA-256 failed");
    }
    return Hex(digest.data(), size);
}

}  // namespace

std::string IssueToken(Transaction& tx, std::int64_t accountId, std::int64_t now) {
    std::array<unsigned char, 32> bytes{};
    if (RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) != 1) {
        throw std::runtime_error("the cryptographic random source failed");
    }
    std::string token = Hex(bytes.data(), bytes.size());
    // Removes exactly the rows VerifyToken would no longer accept: a token whose expires_at equals
    // now counts as expired in both.
    tx.Execute("DELETE FROM tokens WHERE account_id = ? AND expires_at <= ?", {accountId, now});
    tx.Execute("INSERT INTO tokens (hash, account_id, expires_at) VALUES (?, ?, ?)",
               {Sha256(token), accountId, now + kTokenLifetimeSeconds});
    return token;
}

std::optional<std::int64_t> VerifyToken(Transaction& tx, std::string_view token, std::int64_t now) {
    auto row =
        tx.QueryOne("SELECT account_id FROM tokens WHERE hash = ? AND expires_at > ?", {Sha256(token), now});
    // An unknown token and an expired one give the same empty result.
    if (!row) return std::nullopt;
    return row->Int(0);
}

}  // namespace tindra::server

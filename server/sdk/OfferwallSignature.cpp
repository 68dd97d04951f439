/*
 * Computes and checks the HMAC behind offer wall postbacks. Signing and verifying share Mac, so
 * both build the same message; signing writes the digest as hex, while verifying decodes the given
 * hex and compares raw bytes, which is why letter case makes no difference.
 */
#include "server/sdk/OfferwallSignature.h"

#include <array>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <optional>
#include <stdexcept>

namespace tindra::server {
namespace {

using Digest = std::array<unsigned char, 32>;

Digest Mac(std::string_view secret, std::string_view account, std::string_view offerId,
           std::string_view coins) {
    std::string message;
    // The line breaks keep the field borders in the message: account "ab" with offer "c" differs
    // from "a" with "bc". This holds only while account and offer id contain no line break, which
    // the postback checks first.
    message.append(account).append("\n").append(offerId).append("\n").append(coins);
    Digest digest{};
    unsigned int size = 0;
    if (HMAC(EVP_sha256(), secret.data(), static_cast<int>(secret.size()),
             reinterpret_cast<const unsigned char*>(message.data()), message.size(), digest.data(),
             &size) == nullptr ||
        size != digest.size()) {
        throw std::runtime_error("HMAC-SHA256 failed");
    }
    return digest;
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::optional<Digest> FromHex(std::string_view hex) {
    Digest bytes{};
    // Exactly 64 digits are needed; a shorter or longer text is refused before indexing.
    if (hex.size() != bytes.size() * 2) return std::nullopt;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        int high = HexValue(hex[2 * i]);
        int low = HexValue(hex[2 * i + 1]);
        if (high < 0 || low < 0) return std::nullopt;
        // The first digit is the high half: "a7" gives 10 * 16 + 7 = 167.
        bytes[i] = static_cast<unsigned char>(high * 16 + low);
    }
    return bytes;
}

}  // namespace

std::string OfferwallSignature(std::string_view secret, std::string_view account, std::string_view offerId,
                               std::string_view coins) {
    constexpr char kDigits[] = "0123456789abcdef";
    std::string hex;
    for (unsigned char byte : Mac(secret, account, offerId, coins)) {
        // The reverse of FromHex: 167 >> 4 is 10, written 'a', and 167 & 0x0F is 7.
        hex += kDigits[byte >> 4];
        hex += kDigits[byte & 0x0F];
    }
    return hex;
}

bool VerifyOfferwallSignature(std::string_view secret, std::string_view account, std::string_view offerId,
                              std::string_view coins, std::string_view signature) {
    std::optional<Digest> given = FromHex(signature);
    if (!given) return false;
    Digest expected = Mac(secret, account, offerId, coins);
    return CRYPTO_memcmp(given->data(), expected.data(), expected.size()) == 0;
}

}  // namespace tindra::server

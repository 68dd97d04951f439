#include "server/mall/ClaimCode.h"

#include <openssl/rand.h>
#include <stdexcept>
#include <string_view>

namespace tindra::server {

std::string NewClaimCode() {
    // 32 symbols: each random byte's low five bits pick one without bias.
    constexpr std::string_view kAlphabet = "ABCDEFGHJKLMNPQRSTUVWXYZ23456789";
    unsigned char bytes[16];
    if (RAND_bytes(bytes, sizeof(bytes)) != 1) throw std::runtime_error("the random source failed");
    std::string code;
    for (std::size_t i = 0; i < sizeof(bytes); ++i) {
        if (i > 0 && i % 4 == 0) code += '-';
        code += kAlphabet[bytes[i] & 0x1F];
    }
    return code;
}

}  // namespace tindra::server

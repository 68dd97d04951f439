#include "protocol/ResponseCoding.h"

#include <algorithm>
#include <cstddef>
#include <openssl/evp.h>

#include "protocol/ProtocolError.h"
#include "protocol/detail/Utf8.h"

namespace protocol {

namespace {

// The EVP block functions count in int; longer input goes through in whole groups of this size.
constexpr std::size_t kChunkGroups = std::size_t{1} << 26;

bool IsBase64Letter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
}

// EVP_DecodeBlock skips blanks and stops at odd characters, so the text is checked whole first.
std::size_t PaddingOf(std::string_view base64) {
    if (base64.size() % 4 != 0) {
        throw ProtocolError("answer is not Base64: length " + std::to_string(base64.size()) +
                            " is not a multiple of 4");
    }
    std::size_t padding = 0;
    while (padding < 2 && padding < base64.size() && base64[base64.size() - 1 - padding] == '=') ++padding;
    std::string_view letters = base64.substr(0, base64.size() - padding);
    auto bad = std::find_if_not(letters.begin(), letters.end(), IsBase64Letter);
    if (bad != letters.end()) {
        throw ProtocolError("answer is not Base64: a character outside the alphabet");
    }
    return padding;
}

}  // namespace

std::string DncodeServerResponse(std::string_view text) {
    std::string base64(text.rbegin(), text.rend());
    std::size_t padding = PaddingOf(base64);
    std::string bytes(base64.size() / 4 * 3, '\0');
    auto* out = reinterpret_cast<unsigned char*>(bytes.data());
    const auto* in = reinterpret_cast<const unsigned char*>(base64.data());
    for (std::size_t done = 0; done < base64.size();) {
        std::size_t length = std::min(base64.size() - done, kChunkGroups * 4);
        // Only the last chunk can hold padding, which decodes to zero bytes that the size below drops.
        if (EVP_DecodeBlock(out + done / 4 * 3, in + done, static_cast<int>(length)) < 0) {
            throw ProtocolError("answer is not Base64");
        }
        done += length;
    }
    bytes.resize(bytes.size() - padding);
    if (!detail::IsUtf8(bytes)) throw ProtocolError("answer is not UTF-8 text");
    return bytes;
}

std::string EncodeServerResponse(std::string_view json) {
    std::string base64((json.size() + 2) / 3 * 4 + 1, '\0');
    auto* out = reinterpret_cast<unsigned char*>(base64.data());
    const auto* in = reinterpret_cast<const unsigned char*>(json.data());
    for (std::size_t done = 0; done < json.size();) {
        std::size_t length = std::min(json.size() - done, kChunkGroups * 3);
        EVP_EncodeBlock(out + done / 3 * 4, in + done, static_cast<int>(length));
        done += length;
    }
    base64.pop_back();  // the terminating NUL EVP_EncodeBlock writes
    std::reverse(base64.begin(), base64.end());
    return base64;
}

}  // namespace protocol

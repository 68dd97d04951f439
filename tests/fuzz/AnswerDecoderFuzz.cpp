// The answer decoder: any body either decodes to UTF-8 text or is refused with ProtocolError, and
// decoding what the encoder made gives back the text exactly.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "protocol/ProtocolError.h"
#include "protocol/ResponseCoding.h"
#include "protocol/detail/Utf8.h"
#include "tests/fuzz/support/FuzzCheck.h"

namespace {

void ExpectRoundTrip(std::string_view text) {
    const std::string encoded = protocol::EncodeServerResponse(text);
    std::string decoded;
    try {
        decoded = protocol::DncodeServerResponse(encoded);
    } catch (const protocol::ProtocolError& error) {
        FUZZ_CHECK(false, std::string("the encoder's own output was refused: ") + error.what());
    }
    FUZZ_CHECK(decoded == text, "decoding the encoded text changed it");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    if (protocol::detail::IsUtf8(input)) ExpectRoundTrip(input);
    try {
        const std::string decoded = protocol::DncodeServerResponse(input);
        FUZZ_CHECK(protocol::detail::IsUtf8(decoded), "a decoded answer is not UTF-8");
        // Base64 may spell one text several ways, so the body need not come back; its text must.
        ExpectRoundTrip(decoded);
    } catch (const protocol::ProtocolError&) {
        // Refused as unusable: the one other outcome allowed.
    }
    return 0;
}

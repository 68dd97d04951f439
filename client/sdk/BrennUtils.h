#pragma once

#include <string>
#include <string_view>

namespace tindra {

/// A pair of DES text functions kept for the native SDK's text format; no game code calls them.
class BrennUtils {
public:
    /// DES-CBC with PKCS#7 padding over the UTF-8 bytes of `pToEncrypt`, key and IV both the bytes of
    /// `sKey`; the cipher bytes as upper-case hex, that hex text in Base64. Throws std::invalid_argument
    /// when `sKey` is not exactly 8 bytes, std::runtime_error when the cipher is unavailable. Any thread.
    static std::string DESEnCode(std::string_view pToEncrypt, std::string_view sKey);
    /// The reverse of DESEnCode. Throws std::invalid_argument for a bad key, text that is not Base64 of
    /// hex, or cipher bytes that do not decrypt with the key (bad padding). Any thread.
    static std::string DESDeCode(std::string_view code, std::string_view sKey);
};

}  // namespace tindra

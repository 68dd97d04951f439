/*
 * Converts text to DES-CBC cipher bytes, then to hex, then to Base64, and undoes the same steps in
 * reverse order. Both directions share RunCipher, which differs only by its `encrypt` flag and
 * draws the cipher from a lazily built OpenSSL context. Bad input surfaces as
 * std::invalid_argument at the step that detects it, while a cipher that can't be fetched or
 * started gives std::runtime_error.
 */
#include "client/sdk/BrennUtils.h"

#include <memory>
#include <openssl/evp.h>
#include <openssl/provider.h>
#include <stdexcept>
#include <vector>

namespace tindra {
namespace {

// OpenSSL 3 keeps single DES in its legacy provider; load it (and the default one beside it) once.
OSSL_LIB_CTX* DesContext() {
    // The static initializer runs once even when threads race to it, and the context is kept for
    // the life of the process. A failed load is remembered too: null stays, and later calls don't
    // retry.
    static OSSL_LIB_CTX* context = [] {
        OSSL_LIB_CTX* created = OSSL_LIB_CTX_new();
        if (created == nullptr) return created;
        if (OSSL_PROVIDER_load(created, "legacy") == nullptr ||
            OSSL_PROVIDER_load(created, "default") == nullptr) {
            OSSL_LIB_CTX_free(created);
            return static_cast<OSSL_LIB_CTX*>(nullptr);
        }
        return created;
    }();
    return context;
}

void CheckKey(std::string_view key) {
    if (key.size() != 8)
        throw std::invalid_argument("DES key must be exactly 8 bytes, got " + std::to_string(key.size()));
}

std::string RunCipher(std::string_view input, std::string_view key, bool encrypt) {
    // OpenSSL receives the key and IV as bare pointers without a length and reads 8 bytes from
    // each, so the size must be checked first.
    CheckKey(key);
    OSSL_LIB_CTX* context = DesContext();
    using CipherPtr = std::unique_ptr<EVP_CIPHER, decltype(&EVP_CIPHER_free)>;
    // EVP_CIPHER_fetch takes a null context to mean the default one, so the call is skipped when
    // DesContext failed.
    CipherPtr cipher(context ? EVP_CIPHER_fetch(context, "DES-CBC", nullptr) : nullptr, &EVP_CIPHER_free);
    if (!cipher) throw std::runtime_error("DES-CBC is not available (OpenSSL legacy provider missing)");
    std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> ctx(EVP_CIPHER_CTX_new(),
                                                                        &EVP_CIPHER_CTX_free);
    const auto* keyBytes = reinterpret_cast<const unsigned char*>(key.data());
    if (!ctx ||
        EVP_CipherInit_ex2(ctx.get(), cipher.get(), keyBytes, keyBytes, encrypt ? 1 : 0, nullptr) != 1)
        throw std::runtime_error("DES-CBC could not start");
    // Encryption adds 1 to 8 padding bytes, so 8 input bytes become 16; the 16 spare bytes cover
    // that and the decrypting direction.
    std::vector<unsigned char> out(input.size() + 16);
    int written = 0;
    int last = 0;
    // Update may hold back the last block; Final writes it behind the `written` bytes and, when
    // decrypting, checks the padding. That check is where a wrong key usually shows.
    if (EVP_CipherUpdate(ctx.get(), out.data(), &written,
                         reinterpret_cast<const unsigned char*>(input.data()),
                         static_cast<int>(input.size())) != 1 ||
        EVP_CipherFinal_ex(ctx.get(), out.data() + written, &last) != 1) {
        throw std::invalid_argument("DES text does not decrypt with this key");
    }
    return std::string(reinterpret_cast<const char*>(out.data()), static_cast<std::size_t>(written + last));
}

std::string ToUpperHex(std::string_view bytes) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string hex;
    hex.reserve(bytes.size() * 2);
    for (unsigned char byte : bytes) {
        hex.push_back(kDigits[byte >> 4]);
        hex.push_back(kDigits[byte & 0x0F]);
    }
    return hex;
}

int HexValue(char digit) {
    if (digit >= '0' && digit <= '9') return digit - '0';
    if (digit >= 'A' && digit <= 'F') return digit - 'A' + 10;
    if (digit >= 'a' && digit <= 'f') return digit - 'a' + 10;
    return -1;
}

std::string FromHex(std::string_view hex) {
    if (hex.size() % 2 != 0) throw std::invalid_argument("DES text is not hexadecimal (odd length)");
    std::string bytes;
    bytes.reserve(hex.size() / 2);
    for (std::size_t i = 0; i < hex.size(); i += 2) {
        int high = HexValue(hex[i]);
        int low = HexValue(hex[i + 1]);
        if (high < 0 || low < 0) throw std::invalid_argument("DES text is not hexadecimal");
        // For example, "4F" gives 4 * 16 + 15 = 79. Lower-case digits are accepted as well,
        // although ToUpperHex writes none.
        bytes.push_back(static_cast<char>(high * 16 + low));
    }
    return bytes;
}

std::string Base64Encode(std::string_view bytes) {
    // Four characters for each started group of 3 bytes: 16 bytes need 24. EVP_EncodeBlock also
    // writes a closing NUL, which lands on the string's own terminator.
    std::string out(4 * ((bytes.size() + 2) / 3), '\0');
    int length =
        EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                        reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()));
    out.resize(static_cast<std::size_t>(length));
    return out;
}

std::string Base64Decode(std::string_view text) {
    if (text.size() % 4 != 0) throw std::invalid_argument("DES text is not Base64");
    std::string out(3 * (text.size() / 4), '\0');
    int length =
        EVP_DecodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                        reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
    if (length < 0) throw std::invalid_argument("DES text is not Base64");
    // EVP_DecodeBlock counts the padding as zero bytes; drop them.
    std::size_t padding = 0;
    // With 24 characters ending in "==", the decoder reports 18 bytes; dropping 2 leaves the 16
    // that were encoded.
    if (!text.empty() && text.back() == '=')
        padding = text.size() >= 2 && text[text.size() - 2] == '=' ? 2 : 1;
    out.resize(static_cast<std::size_t>(length) - padding);
    return out;
}

}  // namespace

std::string BrennUtils::DESEnCode(std::string_view pToEncrypt, std::string_view sKey) {
    // Hex doubles the cipher bytes before Base64 adds a third: 5 input bytes pad to 8, become 16
    // hex digits and end as 24 characters.
    return Base64Encode(ToUpperHex(RunCipher(pToEncrypt, sKey, true)));
}

std::string BrennUtils::DESDeCode(std::string_view code, std::string_view sKey) {
    // RunCipher checks the key again, but only after decoding; checking here reports a bad key
    // ahead of bad text.
    CheckKey(sKey);
    return RunCipher(FromHex(Base64Decode(code)), sKey, false);
}

}  // namespace tindra

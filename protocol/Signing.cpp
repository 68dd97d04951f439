/*
 * Builds a request's form and digest, and recomputes the digest from a received form. CreateToken
 * and DigestOfForm gather pointers to the name and value pairs and share SignedText and
 * GetMd5Hash, so both sides sort and join alike; CreateToken renders JSON values with ValueText,
 * while DigestOfForm takes texts already rendered. CreateForm does no hashing: its caller passes
 * the digest in, so that has to be computed first, from the same parameters.
 */
#include "protocol/Signing.h"

#include <algorithm>
#include <openssl/evp.h>
#include <string_view>
#include <vector>

#include "protocol/ProtocolError.h"
#include "protocol/ValueText.h"

namespace protocol {

namespace {

using Json = nlohmann::ordered_json;

// The result refers into `parameters` or to the static empty object, so it must not outlive the
// argument.
const Json::object_t& ParameterObject(const Json& parameters) {
    static const Json::object_t kNone;
    if (parameters.is_null()) return kNone;
    if (!parameters.is_object()) {
        throw ProtocolError(std::string("request parameters must be an object, got ") +
                            parameters.type_name());
    }
    return parameters.get_ref<const Json::object_t&>();
}

// Sorted by name with equal names left as they came, which only a received form can have.
template <class Pair>
std::string SignedText(const std::vector<const Pair*>& pairs, std::string_view salt, auto valueText) {
    // Only pointers are reordered; the caller's pairs stay in place and have to outlive this call.
    std::vector<const Pair*> sorted = pairs;
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const Pair* left, const Pair* right) { return left->first < right->first; });
    std::string text;
    // Neither names nor separators go in: {"b": 2, "a": "x"} with salt "s" gives "x2s".
    for (const Pair* pair : sorted) text += valueText(pair->second);
    text += salt;
    return text;
}

}  // namespace

std::string GetMd5Hash(std::string_view input) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(input.data(), input.size(), digest, &length, EVP_md5(), nullptr) != 1) {
        // Only a crypto library without MD5 (a FIPS-only configuration) gets here.
        throw ProtocolError("MD5 is not available in this OpenSSL configuration");
    }
    static constexpr char kHex[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(length * 2);
    for (unsigned int index = 0; index < length; ++index) {
        // High half first, so byte 0x0a becomes "0a" and the 16 bytes give 32 digits.
        hex += kHex[digest[index] >> 4];
        hex += kHex[digest[index] & 0x0f];
    }
    return hex;
}

std::string CreateToken(const nlohmann::ordered_json& parameters, std::string_view salt) {
    using Pair = Json::object_t::value_type;
    const Json::object_t& object = ParameterObject(parameters);
    std::vector<const Pair*> pairs;
    pairs.reserve(object.size());
    for (const Pair& pair : object) pairs.push_back(&pair);
    return GetMd5Hash(SignedText(pairs, salt, [](const Json& value) { return ValueText(value); }));
}

FormFields CreateForm(const nlohmann::ordered_json& parameters, std::string_view digest) {
    const Json::object_t& object = ParameterObject(parameters);
    FormFields fields;
    fields.reserve(object.size() + 1);
    for (const auto& [name, value] : object) fields.emplace_back(name, ValueText(value));
    fields.emplace_back("digest", digest);
    return fields;
}

std::string DigestOfForm(const FormFields& fields, std::string_view salt) {
    using Pair = FormFields::value_type;
    std::vector<const Pair*> pairs;
    pairs.reserve(fields.size());
    for (const Pair& pair : fields) {
        // A digest cannot cover itself, so fields of this name are left out wherever they stand.
        if (pair.first != "digest") pairs.push_back(&pair);
    }
    return GetMd5Hash(
        SignedText(pairs, salt, [](const std::string& value) -> const std::string& { return value; }));
}

}  // namespace protocol

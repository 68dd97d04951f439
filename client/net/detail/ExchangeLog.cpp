/*
 * Makes log text from a JSON copy of an exchange, masking "token" values at any depth before it is
 * written out. Where the protocol code throws ProtocolError, the text is reduced to its size and a
 * short hash, which still lets two entries be compared.
 */
#include "client/net/detail/ExchangeLog.h"

#include "engine/net/FormEncoder.h"
#include "protocol/JsonRecord.h"
#include "protocol/ProtocolError.h"
#include "protocol/Signing.h"

namespace tindra::detail {
namespace {

// Depth is bounded by the parser's limit, so the walk cannot run out of stack.
void HideTokens(nlohmann::ordered_json& json) {
    if (json.is_object()) {
        for (auto& [key, value] : json.items()) {
            // The key must match exactly; its value is replaced whole, even when it is an object
            // or a list.
            if (key == "token")
                value = "<hidden>";
            else
                HideTokens(value);
        }
    } else if (json.is_array()) {
        for (auto& element : json) HideTokens(element);
    }
}

}  // namespace

std::string SizeAndHash(std::string_view text) {
    std::string shown = "<";
    shown += std::to_string(text.size());
    shown += " bytes, md5 ";
    shown += std::string_view(protocol::GetMd5Hash(text)).substr(0, 8);
    shown += '>';
    return shown;
}

std::string LoggableForm(const nlohmann::ordered_json& parameters, std::string_view digest) {
    nlohmann::ordered_json shown = parameters;
    if (shown.is_object()) shown.erase("token");
    HideTokens(shown);
    try {
        return engine::EncodeForm(protocol::CreateForm(shown, digest));
    } catch (const protocol::ProtocolError&) {
        // By default dump throws on invalid UTF-8; the replace handler keeps this fallback from
        // failing. The size and hash describe the masked copy, not the form as sent.
        return SizeAndHash(shown.dump(-1, '?', false, nlohmann::ordered_json::error_handler_t::replace));
    }
}

std::string LoggableAnswer(std::string_view text) {
    try {
        nlohmann::ordered_json json = protocol::ParseJsonText(text);
        HideTokens(json);
        return protocol::DumpJsonText(json);
    } catch (const protocol::ProtocolError&) {
        return SizeAndHash(text);
    }
}

}  // namespace tindra::detail

#include "protocol/JsonRecord.h"

namespace protocol {

namespace {

// nlohmann's messages start with "[json.exception.parse_error.101] " and may quote the bad token, which is
// outside text of any length and encoding. Keep the fault's name and a short, printable quote.
std::string Describe(const char* message) {
    std::string_view text(message);
    if (auto end = text.find("] "); !text.empty() && text.front() == '[' && end != std::string_view::npos) {
        text.remove_prefix(end + 2);
    }
    constexpr std::size_t kMaxLength = 160;
    std::string described;
    for (char c : text.substr(0, kMaxLength)) described += (c >= ' ' && c <= '~') ? c : '?';
    if (text.size() > kMaxLength) described += "...";
    return described;
}

}  // namespace

nlohmann::ordered_json ParseJsonText(std::string_view text) {
    try {
        return nlohmann::ordered_json::parse(text);
    } catch (const nlohmann::ordered_json::exception& error) {
        throw ProtocolError("malformed JSON text: " + Describe(error.what()));
    }
}

std::string DumpJsonText(const nlohmann::ordered_json& json, int indent) {
    try {
        return json.dump(indent);
    } catch (const nlohmann::ordered_json::exception& error) {
        throw ProtocolError("cannot write JSON text: " + Describe(error.what()));
    }
}

}  // namespace protocol

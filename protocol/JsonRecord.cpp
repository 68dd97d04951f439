/*
 * Wraps JSON parsing and dumping so that the library's exceptions and the depth limit's error
 * reach callers as ProtocolError. Library messages go through Describe first, which shortens them
 * and cuts the quoted token.
 */
#include "protocol/JsonRecord.h"

#include "engine/core/JsonDepth.h"

namespace protocol {

namespace {

// nlohmann's messages start with "[json.exception.parse_error.101] " and may quote the bad token ("last
// read: ..."), which is outside text: in a cut answer, a token's value. Keep the fault's name only.
std::string Describe(const char* message) {
    std::string_view text(message);
    if (auto end = text.find("] "); !text.empty() && text.front() == '[' && end != std::string_view::npos) {
        text.remove_prefix(end + 2);
    }
    std::string kept(text);
    if (auto quote = kept.find("; last read: '"); quote != std::string::npos) {
        // For "invalid literal; last read: 'abc'; expected '}'" the result is "invalid literal;
        // expected '}'". Searching from the end skips a token that itself contains this separator,
        // and the npos test is needed because npos also compares greater than quote.
        auto expected = kept.rfind("'; expected ");
        kept =
            kept.substr(0, quote) +
            (expected > quote && expected != std::string::npos ? kept.substr(expected + 1) : std::string());
    }
    text = kept;
    constexpr std::size_t kMaxLength = 160;
    std::string described;
    for (char c : text.substr(0, kMaxLength)) described += (c >= ' ' && c <= '~') ? c : '?';
    if (text.size() > kMaxLength) described += "...";
    return described;
}

}  // namespace

nlohmann::ordered_json ParseJsonText(std::string_view text) {
    try {
        return engine::ParseJsonWithinDepth(text, engine::kJsonDepthOfAnswers);
    } catch (const nlohmann::ordered_json::exception& error) {
        throw ProtocolError("malformed JSON text: " + Describe(error.what()));
    } catch (const engine::JsonTooDeepError& error) {
        throw ProtocolError(std::string("refused JSON text: ") + error.what());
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

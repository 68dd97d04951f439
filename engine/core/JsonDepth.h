#pragma once

#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <string_view>

// JSON text from outside (answers, settings, asset files) is parsed with a nesting limit: the parser itself
// keeps its own stack, but every walk of the tree afterwards (reading records, hiding tokens, dumping,
// instantiating templates) recurses once per level, and a hostile text 100,000 levels deep would overflow
// the stack there. Header-only and free of the rest of the engine, so the wire code can use it too.

namespace engine {

/// Nesting limit of wire answers and the settings file.
inline constexpr int kJsonDepthOfAnswers = 64;
/// Nesting limit of view templates and the other asset files.
inline constexpr int kJsonDepthOfTemplates = 256;

/// Text whose arrays and objects nest deeper than the limit it was parsed with.
class JsonTooDeepError : public std::runtime_error {
public:
    explicit JsonTooDeepError(int maxDepth)
        : std::runtime_error("JSON nested deeper than " + std::to_string(maxDepth) + " levels") {}
};

/// `text` parsed (order kept), refusing it with JsonTooDeepError as soon as an array or object opens
/// inside `maxDepth` others; malformed text throws nlohmann's parse_error as parse() does.
inline nlohmann::ordered_json ParseJsonWithinDepth(std::string_view text, int maxDepth) {
    using Json = nlohmann::ordered_json;
    // The depth the parser reports counts the containers already open around the one that starts.
    auto limit = [maxDepth](int depth, Json::parse_event_t event, Json&) {
        bool opens = event == Json::parse_event_t::object_start || event == Json::parse_event_t::array_start;
        if (opens && depth >= maxDepth) throw JsonTooDeepError(maxDepth);
        return true;
    };
    return Json::parse(text.begin(), text.end(), limit);
}

}  // namespace engine

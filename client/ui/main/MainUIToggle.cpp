/*
 * Reads one tab entry from template JSON, returning an empty string on success or an error text
 * that names the field.
 */
#include "client/ui/main/MainUIToggle.h"

namespace engine {

std::string FieldValue<tindra::MainUIToggle>::Read(const detail::FieldJson& json, const FieldContext& context,
                                                   tindra::MainUIToggle& out) {
    if (!json.is_object()) return "expects an object, got " + detail::DescribeJson(json);
    // Filled first and moved to the output only at the end, so a failed read leaves the caller's
    // value untouched.
    tindra::MainUIToggle read;
    auto field = [&](const char* name, auto& value) -> std::string {
        // A missing key is no error; the member keeps its default.
        if (!json.contains(name)) return {};
        std::string error = FieldValue<std::decay_t<decltype(value)>>::Read(json.at(name), context, value);
        return error.empty() ? error : std::string(name) + ": " + error;
    };
    // The list reads the four fields before the loop starts; the first error in this order is the
    // one returned.
    for (std::string error : {field("type", read.type), field("toggle", read.toggle),
                              field("buttomBG", read.buttomBG), field("moneyBG", read.moneyBG)}) {
        if (!error.empty()) return error;
    }
    out = std::move(read);
    return {};
}

}  // namespace engine

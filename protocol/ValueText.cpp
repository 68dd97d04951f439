/*
 * Renders one parameter as the text that CreateToken hashes and CreateForm sends; both have to use
 * it, or the digest no longer matches the form.
 */
#include "protocol/ValueText.h"

#include "protocol/JsonRecord.h"

namespace protocol {

std::string ValueText(const nlohmann::ordered_json& value) {
    switch (value.type()) {
        case nlohmann::ordered_json::value_t::string:
            // No quotes or escapes are added, so the string "5" and the integer 5 give the same
            // text.
            return value.get_ref<const std::string&>();
        case nlohmann::ordered_json::value_t::null:
        case nlohmann::ordered_json::value_t::discarded:
            return {};
        case nlohmann::ordered_json::value_t::boolean:
        case nlohmann::ordered_json::value_t::number_integer:
        case nlohmann::ordered_json::value_t::number_unsigned:
        case nlohmann::ordered_json::value_t::number_float:
            return value.dump();
        default:
            return DumpJsonText(value, 2);
    }
}

}  // namespace protocol

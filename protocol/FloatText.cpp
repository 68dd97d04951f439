/*
 * Formats through std::to_chars into a stack buffer, so the text never depends on the locale.
 */
#include "protocol/FloatText.h"

#include <charconv>

namespace protocol {

std::string FloatText(float value) {
    char buffer[32];
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return error == std::errc{} ? std::string(buffer, end) : std::string("0");
}

}  // namespace protocol

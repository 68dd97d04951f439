#include "protocol/detail/JsonValue.h"

#include <charconv>
#include <cmath>

namespace protocol::detail {

Json FloatJson(float value) {
    if (!std::isfinite(value)) return nullptr;
    return FloatAsDouble(value);
}

double FloatAsDouble(float value) {
    if (!std::isfinite(value)) return value;
    // The double nearest to the float's shortest digits prints as exactly those digits, where the
    // widened float would print all seventeen (12.01f -> 12.010000228881836).
    char buffer[32];
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    double nearest = value;
    if (error == std::errc{}) std::from_chars(buffer, end, nearest);
    return nearest;
}

bool ReadFloat(double number, float& value) {
    // Halfway between the largest float and 2^128: from here on the nearest float is infinity.
    constexpr double kRoundsToInfinity = 0x1.ffffffp127;
    if (!(std::fabs(number) < kRoundsToInfinity)) return false;
    char buffer[32];
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, number);
    value = static_cast<float>(number);
    // Numbers below the smallest float fail here as out of range and keep the cast's zero or subnormal.
    if (error == std::errc{}) std::from_chars(buffer, end, value);
    return true;
}

Json DoubleJson(double value) {
    if (!std::isfinite(value)) return nullptr;
    return value;
}

std::string IntegerKind(bool isSigned, std::size_t bytes) {
    return (isSigned ? "int" : "uint") + std::to_string(bytes * 8);
}

}  // namespace protocol::detail

#pragma once

#include <string>

namespace protocol {

/// Shortest text that reads back as the same float (12.01f gives "12.01", not the widened double).
std::string FloatText(float value);

}  // namespace protocol

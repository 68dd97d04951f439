#pragma once

#include <stdexcept>
#include <string>

namespace protocol {

/// Wire text that cannot be read or written: malformed JSON, or a record holding text that is not UTF-8.
/// The message names the problem. Callers catch it and treat the answer as unusable; nothing is lost
/// because the functions that throw it change no state.
class ProtocolError : public std::runtime_error {
public:
    explicit ProtocolError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace protocol

#pragma once

#include <exception>

namespace tindra {

/// The server rejected the access token (answer code 1000). Thrown by the typed request channel after the
/// re-login popup has opened, so callers recognise it by type, skip their connection tips popup and let it
/// pass: the popup already handles the player's way out.
class TokenInvalidException : public std::exception {
public:
    const char* what() const noexcept override { return "access token invalid"; }
};

}  // namespace tindra

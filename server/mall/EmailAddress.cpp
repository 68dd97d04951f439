/*
 * Judges an e-mail address by its form alone, without looking anything up. IsPlausibleEmail splits
 * it at its single '@' and passes the halves to IsLocalPart and IsDomain; the latter checks each
 * label with IsLabel.
 */
#include "server/mall/EmailAddress.h"

namespace tindra::server {
namespace {

// Plain ranges keep the answer independent of the locale and well defined for negative char
// values.
bool IsAlpha(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool IsAlnum(char c) {
    return IsAlpha(c) || (c >= '0' && c <= '9');
}

bool IsLocalCharacter(char c) {
    constexpr std::string_view kRefused = " \"(),:;<>@[\\]";
    // Non-ASCII bytes fail whether char is signed (they are below ' ') or unsigned (they are above
    // 0x7F).
    return c > ' ' && c < 0x7F && kRefused.find(c) == std::string_view::npos;
}

bool IsLocalPart(std::string_view local) {
    if (local.empty() || local.size() > 64) return false;
    if (local.front() == '.' || local.back() == '.' || local.find("..") != std::string_view::npos)
        return false;
    for (char c : local) {
        if (!IsLocalCharacter(c)) return false;
    }
    return true;
}

bool IsLabel(std::string_view label) {
    if (label.empty() || label.size() > 63 || label.front() == '-' || label.back() == '-') return false;
    for (char c : label) {
        if (!IsAlnum(c) && c != '-') return false;
    }
    return true;
}

bool IsDomain(std::string_view domain) {
    std::size_t lastDot = domain.rfind('.');
    if (lastDot == std::string_view::npos) return false;
    std::string_view top = domain.substr(lastDot + 1);
    if (top.size() < 2) return false;
    for (char c : top) {
        if (!IsAlpha(c)) return false;
    }
    for (std::size_t begin = 0;;) {
        std::size_t dot = domain.find('.', begin);
        // On the last label `dot` is npos, and substr cuts the oversized length to the end. An
        // empty label, as in "a..com", is refused by IsLabel.
        if (!IsLabel(domain.substr(begin, dot - begin))) return false;
        if (dot == std::string_view::npos) return true;
        begin = dot + 1;
    }
}

}  // namespace

bool IsPlausibleEmail(std::string_view address) {
    if (address.size() > 254) return false;
    std::size_t at = address.find('@');
    if (at == std::string_view::npos || address.find('@', at + 1) != std::string_view::npos) return false;
    return IsLocalPart(address.substr(0, at)) && IsDomain(address.substr(at + 1));
}

}  // namespace tindra::server

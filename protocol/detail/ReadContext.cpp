#include "protocol/detail/ReadContext.h"

namespace protocol::detail {

std::size_t ReadContext::EnterKey(std::string_view key) {
    std::size_t mark = m_Path.size();
    if (mark != 0) m_Path += '.';
    m_Path += key;
    return mark;
}

std::size_t ReadContext::EnterIndex(std::size_t index) {
    std::size_t mark = m_Path.size();
    m_Path += '[' + std::to_string(index) + ']';
    return mark;
}

bool ReadContext::Reject(std::string_view expected, const nlohmann::ordered_json& got) {
    if (m_Problems == nullptr) return false;
    // A number is named by its value so range errors read well; other values only by their type, so a long
    // or hostile string never ends up in a log line.
    std::string what = got.is_number() ? got.dump() : std::string(got.type_name());
    std::string line = m_Path.empty() ? std::string() : m_Path + ": ";
    line += "expected ";
    line += expected;
    line += ", got " + what;
    m_Problems->push_back(std::move(line));
    return false;
}

bool ReadContext::RejectText(std::string_view expected) {
    if (m_Problems == nullptr) return false;
    std::string line = m_Path.empty() ? std::string() : m_Path + ": ";
    line += "expected ";
    line += expected;
    line += ", got other text";
    m_Problems->push_back(std::move(line));
    return false;
}

}  // namespace protocol::detail

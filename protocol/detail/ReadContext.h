#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "protocol/JsonProblems.h"

namespace protocol::detail {

/// State of one record read: the path to the value being read and where to report rejected values.
/// Lives on the reader's stack for one FromJson call.
class ReadContext {
public:
    explicit ReadContext(JsonProblems* problems) : m_Problems(problems) {}

    /// Appends ".key" or "[index]" to the path; the returned mark undoes it through Leave.
    std::size_t EnterKey(std::string_view key);
    std::size_t EnterIndex(std::size_t index);
    void Leave(std::size_t mark) { m_Path.resize(mark); }

    /// Reports that the value at the current path is not what the field takes; always returns false so
    /// readers can `return context.Reject(...)`.
    bool Reject(std::string_view expected, const nlohmann::ordered_json& got);

private:
    JsonProblems* m_Problems;
    std::string m_Path;
};

}  // namespace protocol::detail

#pragma once

#include <cstddef>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <utility>

#include "protocol/FormFields.h"
#include "protocol/JsonProblems.h"

namespace protocol::detail {

/// State of one record read: the path to the value being read, where to report rejected values and, for a
/// record read from a form, the form's fields. Lives on the reader's stack for one FromJson or FromForm call.
class ReadContext {
public:
    explicit ReadContext(JsonProblems* problems) : m_Problems(problems) {}
    /// Reads the fields of the top record from `form` instead of a JSON object; `form` must outlive the read.
    ReadContext(JsonProblems* problems, const FormFields& form) : m_Problems(problems), m_Form(&form) {}

    /// The form the current record's fields come from; null while reading JSON (also the JSON text of a
    /// form field). SetForm swaps it and returns the previous one.
    const FormFields* Form() const { return m_Form; }
    const FormFields* SetForm(const FormFields* form) { return std::exchange(m_Form, form); }

    /// Appends ".key" or "[index]" to the path; the returned mark undoes it through Leave.
    std::size_t EnterKey(std::string_view key);
    std::size_t EnterIndex(std::size_t index);
    void Leave(std::size_t mark) { m_Path.resize(mark); }

    /// Reports that the value at the current path is not what the field takes; always returns false so
    /// readers can `return context.Reject(...)`.
    bool Reject(std::string_view expected, const nlohmann::ordered_json& got);
    /// As Reject, for a form field's text, which never goes into the line.
    bool RejectText(std::string_view expected);

private:
    JsonProblems* m_Problems;
    const FormFields* m_Form = nullptr;
    std::string m_Path;
};

}  // namespace protocol::detail

#pragma once

#include "protocol/FormFields.h"
#include "protocol/JsonProblems.h"
#include "protocol/JsonRecord.h"

namespace protocol {

/// A request record read from the fields of a received form, where every value is text: a string field
/// takes its text as it is; a bool field "true" or "false"; an integer or enum field whole decimal digits
/// with an optional leading '-'; a float or double field a plain decimal number ("0.5", "-2", "1e-07"); a
/// list or record field the JSON text of its value. Fields the record lacks are ignored, of several fields
/// with one name the first counts, and a field that is absent keeps its default. Text that does not fit
/// its field, or a value out of the field's range, keeps the default too and adds a line naming the field
/// to `problems` when given; nothing throws on bad text. Pure; safe on any thread.
template <detail::JsonRecord T>
T FromForm(const FormFields& fields, JsonProblems* problems = nullptr) {
    T record{};
    detail::ReadContext context(problems, fields);
    TindraJsonRead(detail::Json::object(), record, context);
    return record;
}

}  // namespace protocol

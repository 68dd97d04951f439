#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <type_traits>

#include "protocol/JsonProblems.h"
#include "protocol/ProtocolError.h"
#include "protocol/detail/ForEach.h"
#include "protocol/detail/JsonText.h"
#include "protocol/detail/JsonValue.h"
#include "protocol/detail/MemberCount.h"

// JSON mapping of wire records. A record is a plain struct; one line after it names its fields:
//
//     struct ScratchRequest { int32_t action = 0; int32_t is_rv = 0; };
//     TINDRA_JSON_RECORD(ScratchRequest, action, is_rv);
//
// The line goes at namespace scope in the record's own namespace (any namespace), right after the struct
// and before any record that holds this one. A class template declares its mapping inside its body with
// TINDRA_JSON_RECORD_IN_CLASS(ServerResponse, code, t, msg, data); — the name there is the template's own.
//
// The line must name every member of the struct: a forgotten one fails to compile, since it would silently
// never be sent or read. The compiler counts the members of aggregates only; a class with virtual functions
// or private members (a shipped config) is mapped with TINDRA_JSON_CLASS_RECORD, whose list nothing checks.
//
// Writing gives a JSON object with the listed keys in the listed order: bool as true/false, integers and
// enums (their numeric value) as integers, float as the float's shortest text (12.01, never
// 12.010000228881836; non-finite values as null), double as its shortest text, std::string as a string,
// std::vector as an array, a nested record as an object, std::optional as its value or, when empty, no key.
//
// Reading matches keys by exact name, ignores unknown keys and leaves the fields of absent keys as they
// were. A present value of the wrong type or out of the field's range (a string for an int, null for a
// record, 3000000000 for an int32) never throws: the field keeps its value, the read goes on, and a line
// naming the field goes to the optional JsonProblems for the caller to log. A wrong-typed list element
// is kept at its default so the other elements keep their positions. null clears an optional.
//
// All functions are pure and safe to call from any thread.

/// Maps the struct `Type` with the listed fields; place at namespace scope after the struct.
#define TINDRA_JSON_RECORD(Type, ...) TINDRA_JSON_DETAIL_FUNCTIONS(inline, COUNTED, Type, __VA_ARGS__)

/// Maps the enclosing class (also a class template) from inside its body; `Type` is its plain name.
#define TINDRA_JSON_RECORD_IN_CLASS(Type, ...) \
    TINDRA_JSON_DETAIL_FUNCTIONS(friend, COUNTED, Type, __VA_ARGS__)

/// As TINDRA_JSON_RECORD for a class that is not an aggregate; only there may a member be left out.
#define TINDRA_JSON_CLASS_RECORD(Type, ...) TINDRA_JSON_DETAIL_FUNCTIONS(inline, UNCOUNTED, Type, __VA_ARGS__)

// clang-format off
#define TINDRA_JSON_DETAIL_FUNCTIONS(kind, members, Type, ...)                                           \
    [[maybe_unused]] kind void TindraJsonWrite([[maybe_unused]] ::protocol::detail::Json& json,          \
                                               [[maybe_unused]] const Type& record) {                    \
        TINDRA_JSON_DETAIL_##members(Type, __VA_ARGS__);                                                 \
        TINDRA_PP_FOR_EACH(TINDRA_JSON_DETAIL_WRITE, __VA_ARGS__)                                        \
    }                                                                                                    \
    [[maybe_unused]] kind void TindraJsonWriteText([[maybe_unused]] ::protocol::detail::JsonTextWriter& out,\
                                                   [[maybe_unused]] const Type& record) {                \
        TINDRA_PP_FOR_EACH(TINDRA_JSON_DETAIL_WRITE_TEXT, __VA_ARGS__)                                   \
    }                                                                                                    \
    [[maybe_unused]] kind void TindraJsonRead([[maybe_unused]] const ::protocol::detail::Json& json,     \
                                              [[maybe_unused]] Type& record,                             \
                                              [[maybe_unused]] ::protocol::detail::ReadContext& context) {\
        TINDRA_JSON_DETAIL_##members(Type, __VA_ARGS__);                                                 \
        TINDRA_PP_FOR_EACH(TINDRA_JSON_DETAIL_READ, __VA_ARGS__)                                         \
    }                                                                                                    \
    static_assert(true, "the mapping line ends with a semicolon")

// Checked inside the functions' bodies, where even a class template's own type is complete.
#define TINDRA_JSON_DETAIL_COUNTED(Type, ...)                                                            \
    static_assert(std::is_aggregate_v<Type>,                                                             \
                  #Type " is no aggregate, its members cannot be counted: TINDRA_JSON_CLASS_RECORD");    \
    static_assert(::protocol::detail::MemberCount<Type> ==                                               \
                      0 TINDRA_PP_FOR_EACH(TINDRA_JSON_DETAIL_ONE, __VA_ARGS__),                         \
                  "the mapping line of " #Type " must name every member")
#define TINDRA_JSON_DETAIL_UNCOUNTED(Type, ...)                                                          \
    static_assert(!std::is_aggregate_v<Type>, #Type " is an aggregate: TINDRA_JSON_RECORD counts its members")
// clang-format on

#define TINDRA_JSON_DETAIL_ONE(field) +1
#define TINDRA_JSON_DETAIL_WRITE(field) ::protocol::detail::WriteField(json, #field, record.field);
#define TINDRA_JSON_DETAIL_WRITE_TEXT(field) \
    ::protocol::detail::WriteTextField(out, "\"" #field "\":", record.field);
#define TINDRA_JSON_DETAIL_READ(field) ::protocol::detail::ReadField(json, #field, record.field, context);

namespace protocol {

/// The record as a JSON object, keys in declaration order.
template <detail::JsonRecord T>
nlohmann::ordered_json ToJson(const T& record) {
    nlohmann::ordered_json json;
    detail::WriteValue(json, record);
    return json;
}

/// Fills `record` from `json`: fields of absent or rejected keys keep their current values; rejected values
/// are listed in `problems` when given. A `json` that is not an object leaves the record unchanged.
template <detail::JsonRecord T>
void FromJson(const nlohmann::ordered_json& json, T& record, JsonProblems* problems = nullptr) {
    detail::ReadContext context(problems);
    detail::ReadValue(json, record, context);
}

/// A default record filled from `json` by the rules of FromJson(json, record).
template <detail::JsonRecord T>
T FromJson(const nlohmann::ordered_json& json, JsonProblems* problems = nullptr) {
    T record{};
    FromJson(json, record, problems);
    return record;
}

/// Parses JSON text. Throws ProtocolError naming the fault when the text is not JSON (empty text included)
/// or nests arrays and objects deeper than 64 levels.
nlohmann::ordered_json ParseJsonText(std::string_view text);

/// JSON text of `json`, compact for indent -1, else one value per line indented by `indent` spaces.
/// Throws ProtocolError when a string in it is not UTF-8.
std::string DumpJsonText(const nlohmann::ordered_json& json, int indent = -1);

/// The record's JSON text; see ToJson and DumpJsonText. Compact text is written straight from the record.
template <detail::JsonRecord T>
std::string ToJsonText(const T& record, int indent = -1) {
    if (indent >= 0) return DumpJsonText(ToJson(record), indent);
    detail::JsonTextWriter out;
    detail::WriteText(out, record);
    return out.Take();
}

/// A record read from JSON text. Malformed text throws ProtocolError; wrong-typed values do not (FromJson).
template <detail::JsonRecord T>
T FromJsonText(std::string_view text, JsonProblems* problems = nullptr) {
    return FromJson<T>(ParseJsonText(text), problems);
}

}  // namespace protocol

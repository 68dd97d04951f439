#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "protocol/detail/FormText.h"
#include "protocol/detail/ReadContext.h"

// Conversion of one field value to and from ordered_json, by the field's C++ type. Records come in through
// the two functions that TINDRA_JSON_RECORD defines next to them, found by argument-dependent lookup.

namespace protocol::detail {

using Json = nlohmann::ordered_json;

template <class T>
concept JsonRecord = requires(Json& out, const Json& in, const T& record, T& target, ReadContext& context) {
    TindraJsonWrite(out, record);
    TindraJsonRead(in, target, context);
};

template <class T>
inline constexpr bool IsVector = false;
template <class T>
inline constexpr bool IsVector<std::vector<T>> = true;

template <class T>
inline constexpr bool IsOptional = false;
template <class T>
inline constexpr bool IsOptional<std::optional<T>> = true;

template <class T>
inline constexpr bool AlwaysFalse = false;

/// The JSON number whose shortest text is the float's own shortest text; null when not finite.
Json FloatJson(float value);
/// The double whose shortest text is the float's own shortest text; a non-finite float as it is.
double FloatAsDouble(float value);
/// The float a JSON number stands for: the float nearest to the number's shortest text, which is the
/// float that text was written from (a plain cast of the double can round twice and miss it).
/// False, leaving `value` alone, when the number would round to infinity.
bool ReadFloat(double number, float& value);
/// The double as a JSON number; null when not finite (JSON has no infinities).
Json DoubleJson(double value);
/// "int32", "uint8", ...: how an integer field's kind is named in problem lines.
std::string IntegerKind(bool isSigned, std::size_t bytes);

template <class T>
void WriteValue(Json& out, const T& value) {
    if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, std::string>) {
        out = value;
    } else if constexpr (std::is_enum_v<T>) {
        out = static_cast<std::underlying_type_t<T>>(value);
    } else if constexpr (std::is_integral_v<T>) {
        out = value;
    } else if constexpr (std::is_same_v<T, float>) {
        out = FloatJson(value);
    } else if constexpr (std::is_same_v<T, double>) {
        out = DoubleJson(value);
    } else if constexpr (IsVector<T>) {
        out = Json::array();
        for (const typename T::value_type& item : value) WriteValue(out.emplace_back(), item);
    } else if constexpr (IsOptional<T>) {
        if (value) {
            WriteValue(out, *value);
        } else {
            out = nullptr;
        }
    } else if constexpr (JsonRecord<T>) {
        out = Json::object();
        TindraJsonWrite(out, value);
    } else {
        static_assert(AlwaysFalse<T>,
                      "field type has no JSON mapping (or its record lacks TINDRA_JSON_RECORD)");
    }
}

template <class T>
bool ReadInteger(const Json& in, T& value, ReadContext& context) {
    if (in.is_number_unsigned()) {
        auto number = in.get<std::uint64_t>();
        if (std::in_range<T>(number)) {
            value = static_cast<T>(number);
            return true;
        }
    } else if (in.is_number_integer()) {
        auto number = in.get<std::int64_t>();
        if (std::in_range<T>(number)) {
            value = static_cast<T>(number);
            return true;
        }
    }
    return context.Reject(IntegerKind(std::is_signed_v<T>, sizeof(T)), in);
}

/// Reads `in` into `value`. A value of the wrong type or range leaves `value` as it was, is reported to
/// the context and returns false; inside a record or list the read goes on with the next value.
template <class T>
bool ReadValue(const Json& in, T& value, ReadContext& context) {
    if constexpr (std::is_same_v<T, bool>) {
        if (!in.is_boolean()) return context.Reject("boolean", in);
        value = in.get<bool>();
    } else if constexpr (std::is_enum_v<T>) {
        using Underlying = std::underlying_type_t<T>;
        // Only an enum with a fixed underlying type takes every number of that type without UB.
        static_assert(
            requires { T{Underlying{}}; }, "enum fields need a fixed underlying type");
        Underlying number{};
        if (!ReadInteger(in, number, context)) return false;
        value = static_cast<T>(number);
    } else if constexpr (std::is_integral_v<T>) {
        return ReadInteger(in, value, context);
    } else if constexpr (std::is_floating_point_v<T>) {
        if (!in.is_number()) return context.Reject("number", in);
        auto number = in.get<double>();
        if constexpr (std::is_same_v<T, float>) {
            if (!ReadFloat(number, value)) return context.Reject("float", in);
        } else {
            value = static_cast<T>(number);
        }
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!in.is_string()) return context.Reject("string", in);
        value = in.get_ref<const std::string&>();
    } else if constexpr (IsVector<T>) {
        if (!in.is_array()) return context.Reject("array", in);
        T items;
        items.reserve(in.size());
        for (std::size_t index = 0; index < in.size(); ++index) {
            typename T::value_type item{};
            std::size_t mark = context.EnterIndex(index);
            ReadValue(in[index], item, context);
            context.Leave(mark);
            items.push_back(std::move(item));
        }
        value = std::move(items);
    } else if constexpr (IsOptional<T>) {
        if (in.is_null()) {
            value.reset();
        } else if (value) {
            return ReadValue(in, *value, context);
        } else {
            typename T::value_type item{};
            if (!ReadValue(in, item, context)) return false;
            value = std::move(item);
        }
    } else if constexpr (JsonRecord<T>) {
        if (!in.is_object()) return context.Reject("object", in);
        TindraJsonRead(in, value, context);
    } else {
        static_assert(AlwaysFalse<T>,
                      "field type has no JSON mapping (or its record lacks TINDRA_JSON_RECORD)");
    }
    return true;
}

/// Reads the text of a form field into `value` by the field's kind: a string takes the text as it is,
/// other kinds the value the text stands for (FormTextJson), read as from JSON.
template <class T>
bool ReadFormValue(const std::string& text, T& value, ReadContext& context) {
    if constexpr (std::is_same_v<T, std::string>) {
        value = text;
    } else if constexpr (IsOptional<T>) {
        if (value) return ReadFormValue(text, *value, context);
        typename T::value_type item{};
        if (!ReadFormValue(text, item, context)) return false;
        value = std::move(item);
    } else {
        constexpr FormTextKind kind = std::is_same_v<T, bool>                      ? FormTextKind::Boolean
                                      : std::is_integral_v<T> || std::is_enum_v<T> ? FormTextKind::Integer
                                      : std::is_floating_point_v<T>                ? FormTextKind::Number
                                                                                   : FormTextKind::JsonText;
        std::optional<Json> json = FormTextJson(text, kind);
        if (!json) return context.RejectText(FormTextExpected(kind));
        // JSON inside a field is plain JSON: a record in it reads its own keys, not the form's fields.
        const FormFields* form = context.SetForm(nullptr);
        bool read = ReadValue(*json, value, context);
        context.SetForm(form);
        return read;
    }
    return true;
}

/// Writes one record field; an empty optional leaves its key out.
template <class T>
void WriteField(Json& object, const char* key, const T& value) {
    if constexpr (IsOptional<T>) {
        if (!value) return;
    }
    WriteValue(object[key], value);
}

/// Reads one record field if its key is present: from the object, or from the context's form when it has
/// one (the first field of the name counts).
template <class T>
void ReadField(const Json& object, const char* key, T& value, ReadContext& context) {
    if (const FormFields* form = context.Form()) {
        const std::string* text = FindFormText(*form, key);
        if (text == nullptr) return;
        std::size_t mark = context.EnterKey(key);
        ReadFormValue(*text, value, context);
        context.Leave(mark);
        return;
    }
    auto found = object.find(key);
    if (found == object.end()) return;
    std::size_t mark = context.EnterKey(key);
    ReadValue(*found, value, context);
    context.Leave(mark);
}

}  // namespace protocol::detail

#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "protocol/detail/JsonValue.h"

// Compact JSON text written straight from records, without building an ordered_json first: the same bytes
// as dumping the record's ToJson, at a fraction of the allocations (a server answer is mostly this).

namespace protocol::detail {

class JsonTextWriter {
public:
    void BeginObject() {
        Separate();
        m_Text += '{';
        m_Comma = false;
    }
    void EndObject() {
        m_Text += '}';
        m_Comma = true;
    }
    void BeginArray() {
        Separate();
        m_Text += '[';
        m_Comma = false;
    }
    void EndArray() {
        m_Text += ']';
        m_Comma = true;
    }
    /// `quotedKey` is the key with its quotes and the colon: "\"name\":". Keys are field names, which need
    /// no escaping.
    void Key(std::string_view quotedKey) {
        Separate();
        m_Text += quotedKey;
        m_Comma = false;
    }
    void Null() { Put("null"); }
    void Bool(bool value) { Put(value ? "true" : "false"); }
    void Signed(std::int64_t value);
    void Unsigned(std::uint64_t value);
    /// Shortest text that reads back as `value`, as nlohmann writes doubles; null when not finite.
    void Double(double value);
    /// Throws ProtocolError when `value` is not UTF-8.
    void String(std::string_view value);

    std::string Take() { return std::move(m_Text); }

private:
    void Separate() {
        if (m_Comma) m_Text += ',';
    }
    void Put(std::string_view token) {
        Separate();
        m_Text += token;
        m_Comma = true;
    }

    std::string m_Text;
    bool m_Comma = false;
};

template <class T>
void WriteText(JsonTextWriter& out, const T& value) {
    if constexpr (std::is_same_v<T, bool>) {
        out.Bool(value);
    } else if constexpr (std::is_same_v<T, std::string>) {
        out.String(value);
    } else if constexpr (std::is_enum_v<T>) {
        WriteText(out, static_cast<std::underlying_type_t<T>>(value));
    } else if constexpr (std::is_integral_v<T> && std::is_signed_v<T>) {
        out.Signed(value);
    } else if constexpr (std::is_integral_v<T>) {
        out.Unsigned(value);
    } else if constexpr (std::is_same_v<T, float>) {
        out.Double(FloatAsDouble(value));
    } else if constexpr (std::is_same_v<T, double>) {
        out.Double(value);
    } else if constexpr (IsVector<T>) {
        out.BeginArray();
        for (const typename T::value_type& item : value) WriteText(out, item);
        out.EndArray();
    } else if constexpr (IsOptional<T>) {
        if (value) {
            WriteText(out, *value);
        } else {
            out.Null();
        }
    } else if constexpr (JsonRecord<T>) {
        out.BeginObject();
        TindraJsonWriteText(out, value);
        out.EndObject();
    } else {
        static_assert(AlwaysFalse<T>,
                      "field type has no JSON mapping (or its record lacks TINDRA_JSON_RECORD)");
    }
}

/// Writes one record field; an empty optional leaves its key out.
template <class T>
void WriteTextField(JsonTextWriter& out, std::string_view quotedKey, const T& value) {
    if constexpr (IsOptional<T>) {
        if (!value) return;
    }
    out.Key(quotedKey);
    WriteText(out, value);
}

}  // namespace protocol::detail

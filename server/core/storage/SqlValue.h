#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace tindra::server {

/// One bound parameter or one column value: null, a 64-bit integer, a real or UTF-8 text. Converts
/// implicitly from those C++ types so parameter lists read `{accountId, name}`.
class SqlValue {
public:
    using Variant = std::variant<std::nullptr_t, std::int64_t, double, std::string>;

    SqlValue() : m_Value(nullptr) {}
    SqlValue(std::nullptr_t) : m_Value(nullptr) {}
    template <std::integral T>
    requires(!std::same_as<T, bool>) SqlValue(T value) : m_Value(static_cast<std::int64_t>(value)) {}
    SqlValue(double value) : m_Value(value) {}
    SqlValue(std::string value) : m_Value(std::move(value)) {}
    SqlValue(std::string_view value) : m_Value(std::string(value)) {}
    SqlValue(const char* value) : m_Value(std::string(value)) {}

    bool IsNull() const { return std::holds_alternative<std::nullptr_t>(m_Value); }
    /// The integer; throws StorageError for any other kind (null included).
    std::int64_t AsInt() const;
    /// The real, or the integer widened; throws StorageError for null and text.
    double AsReal() const;
    /// The text; throws StorageError for any other kind.
    const std::string& AsText() const;

    const Variant& Value() const { return m_Value; }
    bool operator==(const SqlValue&) const = default;

private:
    Variant m_Value;
};

/// The parameters of one statement, bound in order to its `?` placeholders.
using SqlParams = std::vector<SqlValue>;

/// One result row; columns in the order the query selects them.
class SqlRow {
public:
    explicit SqlRow(std::vector<SqlValue> values) : m_Values(std::move(values)) {}

    std::size_t Size() const { return m_Values.size(); }
    /// The column's value; throws StorageError when the row has no such column.
    const SqlValue& At(std::size_t column) const;
    bool IsNull(std::size_t column) const { return At(column).IsNull(); }
    std::int64_t Int(std::size_t column) const { return At(column).AsInt(); }
    double Real(std::size_t column) const { return At(column).AsReal(); }
    const std::string& Text(std::size_t column) const { return At(column).AsText(); }

private:
    std::vector<SqlValue> m_Values;
};

}  // namespace tindra::server

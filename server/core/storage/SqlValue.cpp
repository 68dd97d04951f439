/*
 * Reads a value as the kind asked for and throws StorageError on a mismatch; the one conversion is
 * integer to real. The typed getters of SqlRow come through At, which checks the column first.
 */
#include "server/core/storage/SqlValue.h"

#include "server/core/storage/StorageError.h"

namespace tindra::server {

std::int64_t SqlValue::AsInt() const {
    if (const auto* value = std::get_if<std::int64_t>(&m_Value)) return *value;
    throw StorageError("column value is not an integer");
}

double SqlValue::AsReal() const {
    if (const auto* value = std::get_if<double>(&m_Value)) return *value;
    // An integer 3 reads as 3.0; beyond 2^53 the result may be rounded.
    if (const auto* value = std::get_if<std::int64_t>(&m_Value)) return static_cast<double>(*value);
    throw StorageError("column value is not a number");
}

const std::string& SqlValue::AsText() const {
    // The reference points into this value and must not outlive it.
    if (const auto* value = std::get_if<std::string>(&m_Value)) return *value;
    throw StorageError("column value is not text");
}

const SqlValue& SqlRow::At(std::size_t column) const {
    if (column >= m_Values.size()) throw StorageError("result row has no column " + std::to_string(column));
    return m_Values[column];
}

}  // namespace tindra::server

#pragma once

#include <string>
#include <string_view>

namespace tindra::server {

/// Statements are written once, in the SQL both engines share, with `?` placeholders. This is the one
/// place where that text becomes PostgreSQL's: `?` turns into `$1, $2...`, INTEGER into BIGINT (SQLite's
/// integers are 64-bit), REAL into DOUBLE PRECISION, and a table's `id INTEGER PRIMARY KEY` into an
/// identity column, as SQLite assigns such ids itself. Quoted text is left as it stands.
std::string ToPostgresSql(std::string_view sql);

}  // namespace tindra::server

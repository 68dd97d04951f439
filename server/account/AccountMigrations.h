#pragma once

#include "server/core/storage/MigrationRegistry.h"

namespace tindra::server {

/// Migration module name of the account tables.
inline constexpr const char* kAccountSchema = "account";

/// Registers the account tables: accounts (with balances), tokens, ledger, feedback. Feature tables that
/// hold per-account rows reference accounts(id) ON DELETE CASCADE, so deleting an account takes them too.
void AddAccountMigrations(MigrationRegistry& migrations);

}  // namespace tindra::server

#pragma once

#include "server/core/storage/MigrationRegistry.h"

namespace tindra::server {

/// Creates the mall tables (catalogue, daily stock counts, redemptions, cash-outs) and the catalogue's seed
/// rows. Redemptions and cash-outs reference accounts(id) ON DELETE CASCADE.
void AddMallMigrations(MigrationRegistry& migrations);

}  // namespace tindra::server

/*
 * Keeps the migrations of all modules in one list, in the order they were added, and brings a
 * store up to date by walking it. ApplyAll creates the version table, then compares each module's
 * stored version with the latest known here, and only then runs what is missing. The table has one
 * row per module, holding the last version applied.
 */
#include "server/core/storage/MigrationRegistry.h"

#include <stdexcept>

#include "server/core/storage/StorageError.h"

namespace tindra::server {
namespace {

constexpr std::string_view kCreateVersionTable =
    "CREATE TABLE IF NOT EXISTS schema_version (module TEXT PRIMARY KEY, version INTEGER NOT NULL)";

}  // namespace

void MigrationRegistry::Add(std::string module, int version, Apply apply) {
    // An unknown module has latest version 0, so its first migration must be 1; a gap or a repeat
    // throws. This keeps each module's versions ascending in the list, which LatestVersion and
    // ApplyAll rely on.
    int expected = LatestVersion(module) + 1;
    if (version != expected) {
        throw std::logic_error("migration " + module + " " + std::to_string(version) +
                               " registered, expected " + std::to_string(expected));
    }
    m_Migrations.push_back({std::move(module), version, std::move(apply)});
}

void MigrationRegistry::Add(std::string module, int version, std::vector<std::string> statements) {
    Add(std::move(module), version, [statements = std::move(statements)](Transaction& tx) {
        for (const std::string& statement : statements) tx.Execute(statement);
    });
}

int MigrationRegistry::LatestVersion(std::string_view module) const {
    int latest = 0;
    for (const Migration& migration : m_Migrations) {
        // The last match is the highest, since Add accepts only ascending versions.
        if (migration.module == module) latest = migration.version;
    }
    return latest;
}

void MigrationRegistry::ApplyAll(IStorage& storage) const {
    {
        auto tx = storage.BeginSchemaChange();
        tx->Execute(kCreateVersionTable);
        tx->Commit();
    }
    // Modules are checked before anything runs, so a too-new store is refused without being touched.
    {
        // Only reads, so it ends without a Commit.
        auto tx = storage.BeginSchemaChange();
        for (const Migration& migration : m_Migrations) {
            int stored = StoredSchemaVersion(*tx, migration.module);
            if (stored > LatestVersion(migration.module)) {
                throw StorageError("the database has " + migration.module + " schema version " +
                                   std::to_string(stored) + ", newer than this server knows");
            }
        }
    }
    for (const Migration& migration : m_Migrations) {
        // A new transaction for each migration; one already applied is skipped and its transaction
        // dropped. With version 2 stored, 1 and 2 are skipped and 3 runs.
        auto tx = storage.BeginSchemaChange();
        // Read inside the transaction: another process may have migrated meanwhile.
        if (StoredSchemaVersion(*tx, migration.module) >= migration.version) continue;
        migration.apply(*tx);
        // Committed together with the change itself, so the number never runs ahead of the schema.
        // A module's first migration inserts the row and later ones update it.
        tx->Execute(
            "INSERT INTO schema_version (module, version) VALUES (?, ?) "
            "ON CONFLICT(module) DO UPDATE SET version = excluded.version",
            {migration.module, migration.version});
        tx->Commit();
    }
}

int StoredSchemaVersion(Transaction& tx, std::string_view module) {
    auto row = tx.QueryOne("SELECT version FROM schema_version WHERE module = ?", {module});
    return row ? static_cast<int>(row->Int(0)) : 0;
}

}  // namespace tindra::server

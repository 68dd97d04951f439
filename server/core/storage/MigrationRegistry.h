#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "server/core/storage/IStorage.h"

namespace tindra::server {

/// The schema changes of every module, each module with its own version count. A module registers its
/// migrations once, versions 1, 2, 3... in order, at start-up before ApplyAll. A migration never changes
/// after it has shipped: a schema change is a new version.
class MigrationRegistry {
public:
    using Apply = std::function<void(Transaction&)>;

    /// Adds version `version` of `module`; it must be one more than the module's last (the first is 1).
    /// Throws std::logic_error otherwise.
    void Add(std::string module, int version, Apply apply);
    /// As Add, for a migration that is a list of SQL statements run in order.
    void Add(std::string module, int version, std::vector<std::string> statements);

    /// Brings the store up to date: for each module in registration order, runs its migrations above the
    /// recorded version, each in its own transaction together with the new version number, so a failed
    /// migration leaves the previous version. Throws StorageError when one fails or when the store records
    /// a module version newer than this build knows.
    void ApplyAll(IStorage& storage) const;

    /// The version a module's migrations reach in this build; 0 for a module without any.
    int LatestVersion(std::string_view module) const;

private:
    struct Migration {
        std::string module;
        int version = 0;
        Apply apply;
    };

    std::vector<Migration> m_Migrations;
};

/// The version of `module` recorded in the store, 0 when none; reads inside `tx`.
int StoredSchemaVersion(Transaction& tx, std::string_view module);

}  // namespace tindra::server

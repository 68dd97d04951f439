#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "server/core/storage/MigrationRegistry.h"
#include "server/core/storage/SqliteStorage.h"
#include "server/core/storage/StorageError.h"
#include "tests/support/TempFolder.h"

namespace tindra::server {
namespace {

TEST(Storage, MigrationsRunOnceEachInOrderAndANewerStoreIsRefusedUntouched) {
    engine::testing::TempFolder folder;
    std::string path = (folder / "store.db").string();
    std::vector<std::string> ran;
    auto record = [&ran](std::string name) { return [&ran, name](Transaction&) { ran.push_back(name); }; };

    MigrationRegistry first;
    first.Add("alpha", 1, {"CREATE TABLE alpha (id INTEGER PRIMARY KEY)"});
    first.Add("alpha", 2, record("alpha 2"));
    first.Add("beta", 1, record("beta 1"));
    EXPECT_THROW(first.Add("beta", 3, record("beta 3")), std::logic_error);
    {
        SqliteStorage storage(path);
        first.ApplyAll(storage);
        first.ApplyAll(storage);
    }
    EXPECT_EQ(ran, (std::vector<std::string>{"alpha 2", "beta 1"}));

    MigrationRegistry later = first;
    later.Add("beta", 2, record("beta 2"));
    {
        SqliteStorage storage(path);
        later.ApplyAll(storage);
        auto tx = storage.Begin();
        EXPECT_EQ(StoredSchemaVersion(*tx, "alpha"), 2);
        EXPECT_EQ(StoredSchemaVersion(*tx, "beta"), 2);
    }
    MigrationRegistry older;
    older.Add("alpha", 1, record("alpha 1 again"));
    older.Add("beta", 1, record("beta 1 again"));
    SqliteStorage storage(path);
    EXPECT_THROW(older.ApplyAll(storage), StorageError);
    EXPECT_EQ(ran, (std::vector<std::string>{"alpha 2", "beta 1", "beta 2"}));
}

TEST(Storage, AFailedMigrationKeepsThePreviousVersion) {
    SqliteStorage storage(":memory:");
    MigrationRegistry migrations;
    migrations.Add("alpha", 1, {"CREATE TABLE alpha (id INTEGER PRIMARY KEY)"});
    migrations.Add("alpha", 2, {"ALTER TABLE alpha ADD COLUMN name TEXT", "INSERT INTO nowhere VALUES (1)"});
    EXPECT_THROW(migrations.ApplyAll(storage), StorageError);
    auto tx = storage.Begin();
    EXPECT_EQ(StoredSchemaVersion(*tx, "alpha"), 1);
    EXPECT_THROW(tx->Execute("INSERT INTO alpha (id, name) VALUES (1, 'x')"), StorageError);
}

TEST(Storage, AnUncommittedTransactionLeavesNothingAndANestedOneIsRefused) {
    SqliteStorage storage(":memory:");
    {
        auto tx = storage.Begin();
        tx->Execute("CREATE TABLE items (name TEXT)");
        tx->Commit();
    }
    {
        auto tx = storage.Begin();
        tx->Execute("INSERT INTO items VALUES (?)", {"'); DROP TABLE items; --"});
        EXPECT_THROW(storage.Begin(), StorageError) << "the same thread would wait for itself";
        EXPECT_THROW(tx->Execute("INSERT INTO items VALUES (1); INSERT INTO items VALUES (2)"), StorageError);
    }
    auto tx = storage.Begin();
    EXPECT_EQ(tx->QueryOne("SELECT COUNT(*) FROM items")->Int(0), 0);
    tx->Execute("INSERT INTO items VALUES (?)", {"'); DROP TABLE items; --"});
    EXPECT_EQ(tx->QueryOne("SELECT name FROM items")->Text(0), "'); DROP TABLE items; --");
}

TEST(Storage, AReadTransactionRefusesToWriteAndWaitsForNoWriter) {
    engine::testing::TempFolder folder;
    SqliteStorage storage((folder / "store.db").string());
    {
        auto tx = storage.Begin();
        tx->Execute("CREATE TABLE items (id INTEGER PRIMARY KEY, name TEXT)");
        tx->Execute("INSERT INTO items (name) VALUES (?)", {"first"});
        tx->Commit();
    }
    auto write = storage.Begin();
    write->Execute("INSERT INTO items (name) VALUES (?)", {"second"});
    auto read = storage.BeginRead();
    EXPECT_EQ(read->Query("SELECT name FROM items").size(), 1u) << "read while the writer holds its lock";
    EXPECT_THROW(read->Execute("INSERT INTO items (name) VALUES (?)", {"third"}), WriteInReadTransaction);
    EXPECT_THROW(read->Query("DELETE FROM items RETURNING id"), WriteInReadTransaction);
    write->Commit();
    EXPECT_EQ(storage.BeginRead()->Query("SELECT name FROM items").size(), 2u);
}

}  // namespace
}  // namespace tindra::server

/*
 * Checks what the storage layer promises its callers, on SQLite and PostgreSQL alike. The fixture
 * gives a test one empty store and can open it repeatedly, so a test can close the store and see
 * what survived. Some tests apply migration lists to stores that are empty, behind or ahead;
 * others probe transactions: rollback without a commit, refused nesting, reading beside a writer,
 * and values that must come back unchanged. The assertions are shared by both engines, and the SQL
 * differs just where the catalogue is counted. One extra test uses SQLite in memory.
 */
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "server/GameServer.h"
#include "server/core/storage/MigrationRegistry.h"
#include "server/core/storage/PostgresStorage.h"
#include "server/core/storage/SqliteStorage.h"
#include "server/core/storage/StorageError.h"
#include "tests/server/support/PostgresInstance.h"
#include "tests/support/TempFolder.h"

namespace tindra::server {
namespace {

enum class Engine { Sqlite, Postgres };

// One empty store of the engine under test, opened as often as a test likes.
class Storage : public ::testing::TestWithParam<Engine> {
protected:
    // Fixes the location once per test, so that each Open() in it reaches the same store: a file
    // in the temp folder, or a new database on the shared PostgreSQL instance.
    void SetUp() override {
        m_Location = GetParam() == Engine::Sqlite ? (m_Folder / "store.db").string()
                                                  : testing::SharedPostgres().NewDatabase();
    }
    std::unique_ptr<IStorage> Open() {
        if (GetParam() == Engine::Sqlite) return std::make_unique<SqliteStorage>(m_Location);
        return std::make_unique<PostgresStorage>(m_Location, 4);
    }

private:
    engine::testing::TempFolder m_Folder;
    std::string m_Location;
};

INSTANTIATE_TEST_SUITE_P(Engines, Storage, ::testing::Values(Engine::Sqlite, Engine::Postgres),
                         [](const auto& info) {
                             // Gives the runs the suffix "Sqlite" or "Postgres" in place of an
                             // index, so a failure names its engine.
                             return info.param == Engine::Sqlite ? "Sqlite" : "Postgres";
                         });

TEST_P(Storage, MigrationsRunOnceEachInOrderAndANewerStoreIsRefusedUntouched) {
    std::vector<std::string> ran;
    // Builds a step that is a function and not SQL; it notes its name, so `ran` shows which steps
    // ran and in what order. The name is copied into the step because the parameter is gone by the
    // time the step runs.
    auto record = [&ran](std::string name) { return [&ran, name](Transaction&) { ran.push_back(name); }; };

    MigrationRegistry first;
    first.Add("alpha", 1, {"CREATE TABLE alpha (id INTEGER PRIMARY KEY)"});
    first.Add("alpha", 2, record("alpha 2"));
    first.Add("beta", 1, record("beta 1"));
    // beta is at 1, so adding 3 would leave a gap. The refusal must leave the registry as it was,
    // since beta 2 is added to a copy of it further down.
    EXPECT_THROW(first.Add("beta", 3, record("beta 3")), std::logic_error);
    {
        auto storage = Open();
        first.ApplyAll(*storage);
        // The second call must find nothing to do: a repeat would fail on the CREATE TABLE or put
        // names into `ran` twice. alpha 1 is plain SQL and leaves no name there.
        first.ApplyAll(*storage);
    }
    EXPECT_EQ(ran, (std::vector<std::string>{"alpha 2", "beta 1"}));

    MigrationRegistry later = first;
    later.Add("beta", 2, record("beta 2"));
    {
        // Opened afresh, so the versions reached must come from the store itself. Of the four
        // steps in `later`, just beta 2 is still due.
        auto storage = Open();
        later.ApplyAll(*storage);
        auto tx = storage->Begin();
        EXPECT_EQ(StoredSchemaVersion(*tx, "alpha"), 2);
        EXPECT_EQ(StoredSchemaVersion(*tx, "beta"), 2);
    }
    MigrationRegistry older;
    older.Add("alpha", 1, record("alpha 1 again"));
    older.Add("beta", 1, record("beta 1 again"));
    auto storage = Open();
    // The store holds version 2 of both modules while this registry knows only 1, as when an older
    // server meets a newer store. `ran` must not grow.
    EXPECT_THROW(older.ApplyAll(*storage), StorageError);
    EXPECT_EQ(ran, (std::vector<std::string>{"alpha 2", "beta 1", "beta 2"}));
}

TEST_P(Storage, AFailedMigrationKeepsThePreviousVersion) {
    auto opened = Open();
    IStorage& storage = *opened;
    MigrationRegistry migrations;
    migrations.Add("alpha", 1, {"CREATE TABLE alpha (id INTEGER PRIMARY KEY)"});
    // The first statement is valid and the second names a table that does not exist, so the step
    // fails halfway and the new column has to be rolled back with it.
    migrations.Add("alpha", 2, {"ALTER TABLE alpha ADD COLUMN name TEXT", "INSERT INTO nowhere VALUES (1)"});
    EXPECT_THROW(migrations.ApplyAll(storage), StorageError);
    auto tx = storage.Begin();
    EXPECT_EQ(StoredSchemaVersion(*tx, "alpha"), 1);
    // Fails because the column is gone again. This comes after the version check, since a failed
    // statement leaves a PostgreSQL transaction unusable.
    EXPECT_THROW(tx->Execute("INSERT INTO alpha (id, name) VALUES (1, 'x')"), StorageError);
}

TEST_P(Storage, AnUncommittedTransactionLeavesNothingAndANestedOneIsRefused) {
    auto opened = Open();
    IStorage& storage = *opened;
    {
        auto tx = storage.Begin();
        tx->Execute("CREATE TABLE items (name TEXT)");
        tx->Commit();
    }
    {
        // Ends at the closing brace without Commit(), which must undo the insert: the count after
        // the block is 0.
        auto tx = storage.Begin();
        tx->Execute("INSERT INTO items VALUES (?)", {"'); DROP TABLE items; --"});
        EXPECT_THROW(storage.Begin(), StorageError) << "the same thread would wait for itself";
        // Two statements in one call must be refused, not cut down to the first.
        EXPECT_THROW(tx->Execute("INSERT INTO items VALUES (1); INSERT INTO items VALUES (2)"), StorageError);
    }
    // Begin() works again here because the earlier transaction has ended with its block.
    auto tx = storage.Begin();
    EXPECT_EQ(tx->QueryOne("SELECT COUNT(*) FROM items")->Int(0), 0);
    // The text is bound as a parameter, so it is stored as it stands and its quote and semicolon
    // never act as SQL.
    tx->Execute("INSERT INTO items VALUES (?)", {"'); DROP TABLE items; --"});
    EXPECT_EQ(tx->QueryOne("SELECT name FROM items")->Text(0), "'); DROP TABLE items; --");
}

TEST_P(Storage, AReadTransactionRefusesToWriteAndWaitsForNoWriter) {
    auto opened = Open();
    IStorage& storage = *opened;
    {
        auto tx = storage.Begin();
        tx->Execute("CREATE TABLE items (id INTEGER PRIMARY KEY, name TEXT)");
        tx->Execute("INSERT INTO items (name) VALUES (?)", {"first"});
        tx->Commit();
    }
    auto write = storage.Begin();
    write->Execute("INSERT INTO items (name) VALUES (?)", {"second"});
    auto read = storage.BeginRead();
    // Sees just "first", as "second" is written but not yet committed. BeginRead() is allowed here
    // although this thread already holds a write transaction; a second Begin() would throw.
    EXPECT_EQ(read->Query("SELECT name FROM items").size(), 1u) << "read while the writer holds its lock";
    EXPECT_THROW(read->Execute("INSERT INTO items (name) VALUES (?)", {"third"}), WriteInReadTransaction);
    // A refused write may end the read transaction (PostgreSQL aborts it), so the next try is a new one.
    EXPECT_THROW(storage.BeginRead()->Query("DELETE FROM items RETURNING id"), WriteInReadTransaction);
    write->Commit();
    // Counts "first" and "second": neither the refused insert nor the refused DELETE may leave a
    // trace.
    EXPECT_EQ(storage.BeginRead()->Query("SELECT name FROM items").size(), 2u);
}

TEST_P(Storage, EveryModulesMigrationsSetUpAnEmptyStoreAndRunningThemAgainChangesNothing) {
    GameServerOptions options;
    options.salt = "salt";
    GameServer server(options);  // registers every module's migrations; not started
    const MigrationRegistry& migrations = server.Host().Migrations();
    auto storage = Open();
    migrations.ApplyAll(*storage);
    // Sorted by module, so that the rows from before and after can be compared by position.
    auto versions = [&storage] {
        return storage->BeginRead()->Query("SELECT module, version FROM schema_version ORDER BY module");
    };
    // Counts the objects in the store through each engine's own catalogue, so a second run that
    // added a table or an index would show.
    auto tables = [&storage, this] {
        return storage->BeginRead()
            ->QueryOne(GetParam() == Engine::Sqlite
                           ? "SELECT COUNT(*) FROM sqlite_master"
                           : "SELECT COUNT(*) FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace"
                             " WHERE n.nspname = 'public'")
            ->Int(0);
    };
    const auto before = versions();
    const std::int64_t objects = tables();
    // Also keeps the loop below from passing on an empty list.
    ASSERT_GT(before.size(), 5u);
    for (const SqlRow& row : before)
        EXPECT_EQ(row.Int(1), migrations.LatestVersion(row.Text(0))) << row.Text(0);
    migrations.ApplyAll(*storage);
    const auto after = versions();
    ASSERT_EQ(after.size(), before.size());
    for (std::size_t i = 0; i < after.size(); ++i) EXPECT_EQ(after[i].Int(1), before[i].Int(1));
    EXPECT_EQ(tables(), objects);
}

// A plain TEST, so it runs once, without the fixture or an engine parameter. SQLite keeps a
// ":memory:" database in memory and drops it when the connection closes.
TEST(Storage, APrivateMemoryStoreIsSqlite) {
    SqliteStorage storage(":memory:");
    auto tx = storage.Begin();
    tx->Execute("CREATE TABLE items (id INTEGER PRIMARY KEY, name TEXT)");
    tx->Execute("INSERT INTO items (name) VALUES (?)", {"first"});
    EXPECT_EQ(tx->LastInsertId(), 1);
}

TEST_P(Storage, IdsNumbersTextAndNullComeBackAsTheyWentIn) {
    auto storage = Open();
    auto tx = storage->Begin();
    // PostgreSQL's own INTEGER has 32 bits and ends at 2,147,483,647, so the 9,000,000,000
    // inserted below fits there only if the column is made wider.
    tx->Execute(
        "CREATE TABLE items (id INTEGER PRIMARY KEY, amount INTEGER, ratio REAL, name TEXT, note TEXT)");
    tx->Execute("INSERT INTO items (amount, ratio, name, note) VALUES (?, ?, ?, ?)",
                {std::int64_t{9'000'000'000}, 0.5, "it's a 'quote' ?", nullptr});
    EXPECT_EQ(tx->LastInsertId(), 1);
    tx->Execute("INSERT INTO items (amount, ratio, name, note) VALUES (?, ?, ?, ?)", {-3, 1.0, "", "b"});
    EXPECT_EQ(tx->LastInsertId(), 2);
    // `note` is read twice, once as a value that must be null and once through a comparison that
    // must read as a number.
    auto row = tx->QueryOne("SELECT amount, ratio, name, note, note IS NULL FROM items WHERE id = ?", {1});
    ASSERT_TRUE(row);
    EXPECT_EQ(row->Int(0), 9'000'000'000);
    // 0.5 has an exact binary form, so a strict comparison holds.
    EXPECT_EQ(row->Real(1), 0.5);
    EXPECT_EQ(row->Text(2), "it's a 'quote' ?");
    EXPECT_TRUE(row->IsNull(3));
    EXPECT_EQ(row->Int(4), 1) << "a comparison reads as 0 or 1 on both engines";
    auto sums = tx->QueryOne("SELECT SUM(amount), COUNT(*) FROM items");
    EXPECT_EQ(sums->Int(0), 9'000'000'000 - 3);
    EXPECT_EQ(sums->Int(1), 2);
    // Both rows have an id above 0, so Execute() must report 2 changed rows.
    EXPECT_EQ(tx->Execute("UPDATE items SET amount = amount + ? WHERE id > ?", {1, 0}), 2);
}

}  // namespace
}  // namespace tindra::server

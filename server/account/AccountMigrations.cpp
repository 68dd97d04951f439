/*
 * Registers version 1 of the account schema as one ordered list of SQL statements.
 * GameServer::Start applies it through the host's migration registry before any request is served.
 */
#include "server/account/AccountMigrations.h"

namespace tindra::server {

void AddAccountMigrations(MigrationRegistry& migrations) {
    // The accounts table is created first because the other three reference it. Its two login
    // columns are unique but may be NULL, and NULLs don't clash, so many device accounts can exist
    // without a Facebook id. The CHECKs make the database itself refuse an update that would take
    // a balance below zero. Each ledger row holds both the change and the balance after it. The
    // indexes on account_id let the rows of one account in tokens and ledger be found without a
    // full scan, also when a delete cascades.
    migrations.Add(kAccountSchema, 1,
                   {
                       // A device login finds its row by device_account, a Facebook login by facebook_id;
                       // binding sets facebook_id on the device account.
                       "CREATE TABLE accounts ("
                       " id INTEGER PRIMARY KEY,"
                       " device_account TEXT UNIQUE,"
                       " facebook_id TEXT UNIQUE,"
                       " device_id TEXT NOT NULL,"
                       " name TEXT NOT NULL,"
                       " avatar TEXT NOT NULL,"
                       " coins INTEGER NOT NULL DEFAULT 0 CHECK (coins >= 0),"
                       " cash_cents INTEGER NOT NULL DEFAULT 0 CHECK (cash_cents >= 0),"
                       " first_login_time INTEGER NOT NULL,"
                       " user_type INTEGER NOT NULL DEFAULT 0,"
                       " country TEXT NOT NULL DEFAULT '')",
                       "CREATE TABLE tokens ("
                       " hash TEXT PRIMARY KEY,"
                       " account_id INTEGER NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,"
                       " expires_at INTEGER NOT NULL)",
                       "CREATE INDEX tokens_by_account ON tokens(account_id)",
                       "CREATE TABLE ledger ("
                       " id INTEGER PRIMARY KEY,"
                       " account_id INTEGER NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,"
                       " time INTEGER NOT NULL,"
                       " coins_delta INTEGER NOT NULL,"
                       " cash_cents_delta INTEGER NOT NULL,"
                       " coins_after INTEGER NOT NULL,"
                       " cash_cents_after INTEGER NOT NULL,"
                       " reason TEXT NOT NULL)",
                       "CREATE INDEX ledger_by_account ON ledger(account_id)",
                       "CREATE TABLE feedback ("
                       " id INTEGER PRIMARY KEY,"
                       " account_id INTEGER NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,"
                       " time INTEGER NOT NULL,"
                       " content TEXT NOT NULL)",
                   });
}

}  // namespace tindra::server

/*
 * Sets up storage and routes for the task tracks: constructing the module registers the migration
 * for its three tables, then the status and reward endpoints that read and write them.
 */
#include "server/tasks/TaskModule.h"

#include "server/account/AccountModule.h"
#include "server/core/ModuleHost.h"
#include "server/tasks/TaskEndpoints.h"

namespace tindra::server {

// The account module is not used here, but taking it means one has to exist first; each table
// refers to accounts(id).
TaskModule::TaskModule(ModuleHost& host, AccountModule&) {
    // All progress hangs off the account with ON DELETE CASCADE, so deleting an account takes its
    // tracks, totals and claims along. The (account_id, type) key is what SaveTaskTrack's upsert
    // conflicts on.
    host.Migrations().Add(
        "tasks", 1,
        {
            "CREATE TABLE task_tracks ("
            " account_id INTEGER NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,"
            " type INTEGER NOT NULL,"
            " levels_done INTEGER NOT NULL,"
            " plays INTEGER NOT NULL,"
            " PRIMARY KEY (account_id, type))",
            "CREATE TABLE task_totals ("
            " account_id INTEGER PRIMARY KEY REFERENCES accounts(id) ON DELETE CASCADE,"
            " points INTEGER NOT NULL DEFAULT 0,"
            " jackpot_claimed INTEGER NOT NULL DEFAULT 0)",
            // The rank counts the accounts above a point total.
            "CREATE INDEX task_totals_by_points ON task_totals(points)",
            // Finished levels; claimed_at stays null until /v1/task/reward pays the level.
            "CREATE TABLE task_level_claims ("
            " id INTEGER PRIMARY KEY,"
            " account_id INTEGER NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,"
            " type INTEGER NOT NULL,"
            " level INTEGER NOT NULL,"
            " finished_at INTEGER NOT NULL,"
            " claimed_at INTEGER)",
            "CREATE INDEX task_level_claims_by_account ON task_level_claims(account_id, claimed_at)",
        });
    AddTaskStatusEndpoint(host.Endpoints());
    AddTaskRewardEndpoint(host.Endpoints());
}

}  // namespace tindra::server

/*
 * Checks that a write is durable by the time it returns, in two ways. The first test forks a child
 * that writes, reports through a pipe and is killed, after which the parent reopens the store. The
 * second puts a counting layer under SQLite: Install makes it the default VFS, Open patches the
 * method table of opened files, and Sync counts a call before forwarding it.
 */
#include <functional>
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/storage/KeyValueStore.h"
#include "tests/support/TempFolder.h"

namespace engine {
namespace {

TEST(KeyValueStoreDurability, ASetSurvivesTheProcessBeingKilledRightAfterItReturns) {
    testing::TempFolder folder;
    const auto path = folder / "store.db";
    // Carries one byte from child to parent. The parent's read blocks until it arrives, so the
    // kill cannot come before the writes have returned.
    int channel[2];
    ASSERT_EQ(pipe(channel), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(channel[0]);
        KeyValueStore store(path);
        const bool stored = store.SetString("token", "written before the kill") && store.SetInt("count", 7);
        const char report = stored ? '1' : '0';
        // _exit ends the child without running the exit handlers and test code it inherited from
        // the parent through fork.
        if (write(channel[1], &report, 1) != 1) _exit(1);
        for (;;) pause();  // killed here, with the store still open and nothing checkpointed
    }
    // With the parent's write end closed, a child that dies early makes read return 0 instead of
    // blocking for good.
    close(channel[1]);
    char report = 0;
    ASSERT_EQ(read(channel[0], &report, 1), 1);
    close(channel[0]);
    kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    // Checked only after the child has been reaped, so a failed write does not leave it waiting in
    // pause.
    ASSERT_EQ(report, '1');

    KeyValueStore store(path);
    EXPECT_EQ(store.GetString("token"), "written before the kill");
    EXPECT_EQ(store.GetInt("count"), 7);
}

// A default VFS that forwards to the real one and counts xSync calls, to see that each write reaches
// the disk (a process kill alone cannot tell a synced commit from one left in the page cache). The
// real VFS gives database and log files different method tables, so each gets its own patched copy.
namespace sync_counter {

// A null real pointer marks a free slot.
struct PatchedMethods {
    const sqlite3_io_methods* real = nullptr;
    sqlite3_io_methods counting{};
};

sqlite3_vfs* g_Real = nullptr;
sqlite3_vfs g_Counting{};
// Open files point into these tables, so they need static storage that does not move.
PatchedMethods g_Tables[8];
int g_Syncs = 0;

// The file's method pointer is the address of one slot's counting table, which leads back to the
// real xSync.
int Sync(sqlite3_file* file, int flags) {
    ++g_Syncs;
    for (const auto& table : g_Tables)
        if (file->pMethods == &table.counting) return table.real->xSync(file, flags);
    return SQLITE_IOERR;
}

// Uses the slot that already holds this method table, or fills the first free one. A newly filled
// slot matches the second check at once, so both paths end in the same swap.
void Patch(sqlite3_file* file) {
    for (auto& table : g_Tables) {
        if (table.real == nullptr) {
            table.real = file->pMethods;
            table.counting = *file->pMethods;
            table.counting.xSync = Sync;
        }
        if (table.real == file->pMethods) {
            file->pMethods = &table.counting;
            return;
        }
    }
}

// Passes g_Real on in place of the counting VFS, because the real xOpen expects its own object.
int Open(sqlite3_vfs*, const char* name, sqlite3_file* file, int flags, int* outFlags) {
    const int code = g_Real->xOpen(g_Real, name, file, flags, outFlags);
    if (code == SQLITE_OK && file->pMethods != nullptr) Patch(file);
    return code;
}

// Call it once, before a store is opened. The lookup must come before registration, since
// afterwards the default is g_Counting itself and Open would forward to itself.
void Install() {
    g_Real = sqlite3_vfs_find(nullptr);
    g_Counting = *g_Real;
    g_Counting.zName = "sync-counter";
    g_Counting.pNext = nullptr;
    g_Counting.xOpen = Open;
    ASSERT_EQ(sqlite3_vfs_register(&g_Counting, 1), SQLITE_OK);
}

}  // namespace sync_counter

TEST(KeyValueStoreDurability, EveryWriteIsSyncedToDiskBeforeItReturns) {
    sync_counter::Install();
    testing::TempFolder folder;
    KeyValueStore store(folder / "store.db");
    // A store held only in memory would have no file to sync, and the counts below would mean
    // nothing.
    ASSERT_TRUE(store.IsPersistent());
    struct Case {
        const char* name;
        std::function<bool(KeyValueStore&)> write;
    };
    // The order matters: DeleteKey removes the "a" that SetInt wrote, and DeleteAll still finds
    // the other entries, so both have something to change.
    const Case cases[] = {
        {"SetInt", [](KeyValueStore& s) { return s.SetInt("a", 1); }},
        {"SetInt64", [](KeyValueStore& s) { return s.SetInt64("b", 2); }},
        {"SetFloat", [](KeyValueStore& s) { return s.SetFloat("c", 3.0f); }},
        {"SetString", [](KeyValueStore& s) { return s.SetString("d", "4"); }},
        {"DeleteKey", [](KeyValueStore& s) { return s.DeleteKey("a"); }},
        {"DeleteAll", [](KeyValueStore& s) { return s.DeleteAll(); }},
    };
    for (const auto& write : cases) {
        const int before = sync_counter::g_Syncs;
        EXPECT_TRUE(write.write(store)) << write.name;
        // Only an increase is required, as one write may sync more than once.
        EXPECT_GT(sync_counter::g_Syncs, before) << write.name << " returned before syncing";
    }
}

}  // namespace
}  // namespace engine

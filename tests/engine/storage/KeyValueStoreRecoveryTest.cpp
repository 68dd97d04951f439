/*
 * Feeds the store three kinds of corrupt file and checks that it recovers from them in the same
 * way. The helpers produce the contents, either as plain garbage or by damaging the bytes of a
 * real store. For each kind the test writes the file, opens a store on it, and expects one logged
 * error, an unchanged copy set aside and a working empty store that reopens without complaint.
 */
#include <gtest/gtest.h>
#include <string>

#include "engine/storage/KeyValueStore.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

namespace engine {
namespace {

// Repeatable bytes, the same in each run: i = 0 gives 7, i = 1 gives 138, and i = 2 gives 269 %
// 256 = 13.
std::string GarbageFile() {
    std::string bytes;
    for (int i = 0; i < 8192; ++i) bytes += static_cast<char>((i * 131 + 7) % 256);
    return bytes;
}

// Fills a store with 300 values of 200 bytes, 60,000 bytes in all, so the file spans many pages.
// The inner block ends the store's life before its file is read.
std::string RealStore(const std::filesystem::path& path) {
    {
        KeyValueStore store(path);
        for (int i = 0; i < 300; ++i) store.SetString("key" + std::to_string(i), std::string(200, 'v'));
    }
    return testing::ReadFile(path);
}

// Cut in half, as a full disk or a careless copy leaves it: the header is still valid.
std::string TruncatedStore(const testing::TempFolder& folder) {
    const std::string whole = RealStore(folder / "truncated.db");
    return whole.substr(0, whole.size() / 2);
}

// One data page overwritten: opening reads nothing wrong, only a structure check finds it.
std::string DamagedPageStore(const testing::TempFolder& folder) {
    std::string whole = RealStore(folder / "damaged.db");
    const std::size_t page = 4096;
    // Integer division rounds down to a page boundary: a file of 20 pages gives page 10, at offset
    // 40960.
    const std::size_t middle = (whole.size() / page / 2) * page;
    for (std::size_t i = middle; i < middle + page; ++i) whole[i] = static_cast<char>(0xA5 ^ (i & 0xFF));
    return whole;
}

TEST(KeyValueStoreRecovery, ACorruptFileIsLoggedMovedAsideAndReplacedByAFreshStore) {
    testing::TempFolder folder;
    const struct {
        const char* name;
        std::string contents;
    } cases[] = {{"garbage bytes", GarbageFile()},
                 {"truncated store", TruncatedStore(folder)},
                 {"damaged page", DamagedPageStore(folder)}};

    for (const auto& corrupt : cases) {
        SCOPED_TRACE(corrupt.name);
        // A separate folder per case, so the count of moved files below sees only this case's
        // copy.
        testing::TempFolder data;
        const auto path = data / "store.db";
        testing::WriteFile(path, corrupt.contents);
        testing::LogCapture log;
        {
            KeyValueStore store(path);
            EXPECT_TRUE(store.IsPersistent());
            // The real store held "key1", so its absence shows that nothing was carried over from
            // the damaged file.
            EXPECT_FALSE(store.HasKey("key1"));
            EXPECT_TRUE(store.SetInt("fresh", 1));
        }
        const auto errors = log.Count(LogType::Error, "key/value store " + path.string() + " is corrupt: ");
        EXPECT_EQ(errors, 1);
        EXPECT_EQ(log.Count(LogType::Error, "; moved aside to " + path.string() + ".corrupt-"), 1);

        int movedAside = 0;
        for (const auto& entry : std::filesystem::directory_iterator(data.Path())) {
            if (entry.path().filename().string().starts_with("store.db.corrupt-")) {
                ++movedAside;
                EXPECT_EQ(testing::ReadFile(entry.path()), corrupt.contents)
                    << "the damaged file is kept as it was";
            }
        }
        EXPECT_EQ(movedAside, 1);

        // A second capture, so the error already logged for the corrupt file is not counted
        // against the reopening.
        testing::LogCapture reopenLog;
        KeyValueStore reopened(path);
        EXPECT_EQ(reopened.GetInt("fresh"), 1);
        EXPECT_EQ(reopenLog.Count(LogType::Error), 0);
    }
}

}  // namespace
}  // namespace engine

/*
 * Covers the everyday contract of the key/value store: typed entries, deletion, awkward text, file
 * modes and the fallback when no file can be opened. Most tests write in an inner block, let that
 * store go out of scope and open a second one on the same path, so the values they read must have
 * come from the file. Others check behaviour within one open store.
 */
#include <cstdint>
#include <gtest/gtest.h>
#include <limits>
#include <string>
#include <vector>

#include "engine/storage/KeyValueStore.h"
#include "tests/support/FileModes.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

namespace engine {
namespace {

class KeyValueStoreTest : public ::testing::Test {
protected:
    // Must be declared before m_Path, whose initializer uses it.
    testing::TempFolder m_Folder;
    std::filesystem::path m_Path = m_Folder / "store.db";
};

TEST_F(KeyValueStoreTest, EntriesOfEveryTypeSurviveReopening) {
    {
        KeyValueStore store(m_Path);
        EXPECT_TRUE(store.IsPersistent());
        EXPECT_TRUE(store.SetInt("int", -42));
        // The smallest 64-bit value would be damaged by any narrowing on the way to the file and
        // back.
        EXPECT_TRUE(store.SetInt64("int64", std::numeric_limits<std::int64_t>::min()));
        EXPECT_TRUE(store.SetFloat("float", 12.01f));
        EXPECT_TRUE(store.SetString("string", "hello"));
        EXPECT_TRUE(store.SetString("empty", ""));
        EXPECT_TRUE(store.SetInt("deleted", 1));
        EXPECT_TRUE(store.DeleteKey("deleted"));
    }
    KeyValueStore store(m_Path);
    EXPECT_EQ(store.GetInt("int", 0), -42);
    EXPECT_EQ(store.GetInt64("int64", 0), std::numeric_limits<std::int64_t>::min());
    // Compared exactly: 12.01f has no exact binary form, so storing it as rounded text would show
    // here.
    EXPECT_EQ(store.GetFloat("float", 0.0f), 12.01f);
    EXPECT_EQ(store.GetString("string", "x"), "hello");
    // An empty string is a stored entry, not a missing one, so reading it gives "" rather than the
    // default "x".
    EXPECT_TRUE(store.HasKey("empty"));
    EXPECT_EQ(store.GetString("empty", "x"), "");
    EXPECT_FALSE(store.HasKey("deleted"));
    EXPECT_EQ(store.GetInt("deleted", 7), 7);
    EXPECT_FALSE(store.HasKey("never"));
}

TEST_F(KeyValueStoreTest, AValueReadAsAnotherTypeReturnsTheDefault) {
    KeyValueStore store(m_Path);
    store.SetInt("int", 5);
    store.SetFloat("float", 2.5f);
    store.SetString("string", "12");
    // The cast comes first because shifting a 32-bit int by 40 would be undefined. The result,
    // 1,099,511,627,776, is far above the 32-bit limit.
    store.SetInt64("big", std::int64_t{1} << 40);

    EXPECT_EQ(store.GetFloat("int", -1.0f), -1.0f);
    EXPECT_EQ(store.GetString("int", "d"), "d");
    EXPECT_EQ(store.GetInt("float", -1), -1);
    EXPECT_EQ(store.GetString("float", "d"), "d");
    EXPECT_EQ(store.GetInt("string", -1), -1);
    EXPECT_EQ(store.GetFloat("string", -1.0f), -1.0f);
    // An int entry too large for 32 bits is not silently cut down.
    EXPECT_EQ(store.GetInt("big", -1), -1);
    EXPECT_EQ(store.GetInt64("big", -1), std::int64_t{1} << 40);
    // Reading a small int entry as 64 bits is allowed; only the narrowing direction can fail.
    EXPECT_EQ(store.GetInt64("int", -1), 5);

    // Setting another type replaces the entry and its type.
    store.SetString("int", "now text");
    EXPECT_EQ(store.GetInt("int", -1), -1);
    EXPECT_EQ(store.GetString("int"), "now text");
}

TEST_F(KeyValueStoreTest, KeysAndValuesWithQuotesUnicodeAndSqlTextRoundTrip) {
    const std::vector<std::string> texts = {
        "it's",
        "\"double\" and 'single'",
        "'); DROP TABLE entries; --",
        "x' OR '1'='1",
        "?1 ?2 :name @name $name",
        "Ünïcødé ✓ 日本語 🎉",
        "line\nbreak\ttab %s %n \\",
        std::string(10000, 'z'),
    };
    {
        KeyValueStore store(m_Path);
        // The text serves as key and as value, so both have to pass through the database
        // unchanged.
        for (const auto& text : texts) ASSERT_TRUE(store.SetString(text, text + "!")) << text;
    }
    KeyValueStore store(m_Path);
    for (const auto& text : texts) EXPECT_EQ(store.GetString(text), text + "!") << text;
    // No such key was stored. A hit would mean that the quoted OR text above had been run as part
    // of a query.
    EXPECT_FALSE(store.HasKey("x"));
    EXPECT_TRUE(store.SetInt("still works", 1));
}

TEST_F(KeyValueStoreTest, DeleteAllRemovesEveryEntryForGood) {
    {
        KeyValueStore store(m_Path);
        for (int i = 0; i < 50; ++i) store.SetInt("key" + std::to_string(i), i);
        store.SetString("text", "value");
        EXPECT_TRUE(store.DeleteAll());
        // Checked in the same store first and again after reopening, so a deletion that does not
        // reach the file fails below.
        EXPECT_FALSE(store.HasKey("key0"));
        EXPECT_FALSE(store.HasKey("text"));
        EXPECT_TRUE(store.SetInt("after", 3));
    }
    KeyValueStore store(m_Path);
    EXPECT_FALSE(store.HasKey("key49"));
    EXPECT_FALSE(store.HasKey("text"));
    EXPECT_EQ(store.GetInt("after"), 3);
}

TEST_F(KeyValueStoreTest, ANewStoreFileAndItsWriteAheadLogAndIndexAreOwnerOnly) {
    // A zero umask masks nothing, so the modes seen below are those the store itself asks for.
    testing::ScopedUmask permissive(0);
    KeyValueStore store(m_Path);
    // The write brings the log and index files into being. The store stays open during the check
    // because SQLite normally removes both when the last connection closes.
    ASSERT_TRUE(store.SetString("deviceId", "the guest login"));
    for (const char* suffix : {"", "-wal", "-shm"}) {
        auto file = m_Path;
        // Appends without a separator, giving "store.db-wal" rather than a file inside a folder.
        file += suffix;
        EXPECT_EQ(testing::ModeOf(file), 0600) << file;
    }
}

TEST_F(KeyValueStoreTest, AStoreThatCannotBeOpenedLogsAndKeepsEntriesInMemory) {
    testing::LogCapture log;
    // The parent folder does not exist, so the database file cannot be created there.
    const auto path = m_Folder / "missing-folder" / "store.db";
    KeyValueStore store(path);
    EXPECT_FALSE(store.IsPersistent());
    EXPECT_EQ(log.Count(LogType::Error, "key/value store " + path.string() + " cannot be opened"), 1);
    EXPECT_TRUE(store.SetInt("key", 9));
    EXPECT_EQ(store.GetInt("key"), 9);
    // The fallback must not create the missing folder or leave a file behind.
    EXPECT_FALSE(std::filesystem::exists(path));
}

}  // namespace
}  // namespace engine

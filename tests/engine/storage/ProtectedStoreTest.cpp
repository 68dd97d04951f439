/*
 * Checks that the protected store keeps its folder and file private, preserves difficult values,
 * and copes with malformed or half-written files. Tests prepare the folder through a first store
 * or by hand, then open a store on it and look at modes, entries, log messages and leftover files.
 * File modes are read from disk, so they show what another process would meet.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "engine/storage/ProtectedStore.h"
#include "tests/support/FileModes.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

namespace engine {
namespace {

using testing::ModeOf;
using testing::ScopedUmask;

class ProtectedStoreTest : public ::testing::Test {
protected:
    testing::TempFolder m_Root;
    // Only named here, not created, so the first store has to make the folder itself.
    std::filesystem::path m_Folder = m_Root / "secrets";
};

TEST_F(ProtectedStoreTest, CreatesAPrivateFolderAndFileWhoseEntriesSurviveReopening) {
    ScopedUmask permissive(0);
    using namespace std::string_literals;
    // The s suffix keeps the full length; a plain character pointer would end at the embedded
    // zero. The line breaks, '=' and '%' would disturb a file of key=value lines with percent
    // escapes if written as they are.
    const std::string awkward = "line\nbreak=equals%25percent\r\0nul"s;
    {
        ProtectedStore store(m_Folder);
        EXPECT_TRUE(store.Set("accessToken", "tok-123"));
        // The key itself holds an '=', so reading back must not split the line at the wrong place.
        EXPECT_TRUE(store.Set("a=b", awkward));
        EXPECT_TRUE(store.Set("gone", "x"));
        EXPECT_TRUE(store.Delete("gone"));
    }
    EXPECT_EQ(ModeOf(m_Folder), 0700u);
    EXPECT_EQ(ModeOf(m_Folder / "store"), 0600u);

    ProtectedStore store(m_Folder);
    EXPECT_EQ(store.Get("accessToken"), "tok-123");
    EXPECT_EQ(store.Get("a=b"), awkward);
    EXPECT_EQ(store.Get("gone"), std::nullopt);
    EXPECT_EQ(store.Get("never"), std::nullopt);
}

TEST_F(ProtectedStoreTest, LooserExistingModesAreTightened) {
    {
        ProtectedStore store(m_Folder);
        store.Set("accessToken", "tok");
    }
    // Loosened while no store is open, so the checks after reopening show that opening alone
    // tightens both modes.
    ASSERT_EQ(::chmod(m_Folder.c_str(), 0755), 0);
    ASSERT_EQ(::chmod((m_Folder / "store").c_str(), 0644), 0);

    ProtectedStore store(m_Folder);
    EXPECT_EQ(ModeOf(m_Folder), 0700u);
    EXPECT_EQ(ModeOf(m_Folder / "store"), 0600u);
    EXPECT_EQ(store.Get("accessToken"), "tok");

    // Opened up while running: the next write closes it again.
    ASSERT_EQ(::chmod(m_Folder.c_str(), 0777), 0);
    EXPECT_TRUE(store.Set("accessToken", "tok2"));
    EXPECT_EQ(ModeOf(m_Folder), 0700u);
    EXPECT_EQ(ModeOf(m_Folder / "store"), 0600u);
}

TEST_F(ProtectedStoreTest, AMalformedFileIsMovedAsideWithoutLoggingItsContents) {
    ASSERT_TRUE(std::filesystem::create_directory(m_Folder));
    const std::string contents = "protected-store 1\naccessToken=secret-value%ZZ\n";
    testing::WriteFile(m_Folder / "store", contents);
    testing::LogCapture log;

    ProtectedStore store(m_Folder);
    EXPECT_EQ(store.Get("accessToken"), std::nullopt);
    EXPECT_EQ(log.Count(LogType::Error, (m_Folder / "store").string() + " is malformed: line 2"), 1);
    EXPECT_EQ(log.Count(LogType::Error, "moved aside to"), 1);
    EXPECT_TRUE(store.Set("accessToken", "another-secret"));
    // Goes through all captured messages, whatever their level, for the old value and the one just
    // written.
    for (const auto& entry : log.Entries()) {
        EXPECT_EQ(entry.message.find("secret-value"), std::string::npos) << entry.message;
        EXPECT_EQ(entry.message.find("another-secret"), std::string::npos) << entry.message;
    }
    int movedAside = 0;
    for (const auto& entry : std::filesystem::directory_iterator(m_Folder)) {
        // The new "store" file lies in the same folder and is not counted.
        if (!entry.path().filename().string().starts_with("store.corrupt-")) continue;
        ++movedAside;
        EXPECT_EQ(testing::ReadFile(entry.path()), contents);
    }
    EXPECT_EQ(movedAside, 1);
}

TEST_F(ProtectedStoreTest, ALeftoverTemporaryFileFromAnInterruptedWriteDoesNotBlockSaving) {
    {
        ProtectedStore store(m_Folder);
        store.Set("accessToken", "old");
    }
    // Stands in for a write that stopped before its file was put in place; the finished "store"
    // file still holds "old".
    testing::WriteFile(m_Folder / "store.tmp", "half written");
    {
        ProtectedStore store(m_Folder);
        EXPECT_EQ(store.Get("accessToken"), "old");
        EXPECT_TRUE(store.Set("accessToken", "new"));
    }
    // The successful Set must have used up or replaced the leftover file, not worked around it.
    EXPECT_FALSE(std::filesystem::exists(m_Folder / "store.tmp"));
    // A new store object, so "new" has to come from the file and not from memory.
    EXPECT_EQ(ProtectedStore(m_Folder).Get("accessToken"), "new");
}

}  // namespace
}  // namespace engine

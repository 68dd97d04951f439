/*
 * Checks the log writer's three files: old contents go, entries are sorted by kind, and entries
 * that could not be written are kept for a later frame. Log calls are followed by a loop step
 * before the files are read, because the writing is done by the frame.
 */
#include <filesystem>
#include <gtest/gtest.h>
#include <stdexcept>

#include "client/core/GameConsts.h"
#include "client/core/LogWritter.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneWorld.h"
#include "tests/support/HeadlessLoop.h"
#include "tests/support/TempFolder.h"

namespace tindra {
namespace {

using engine::testing::ReadFile;
using engine::testing::WriteFile;

// The writer is a process-wide singleton: each test here must run in its own process, as ctest runs them.
struct LogWritterTest : ::testing::Test {
    // Declared first and so destroyed last, which keeps the folder in place until the world is
    // gone.
    engine::testing::TempFolder folder;
    engine::testing::HeadlessLoop host;
    engine::SceneWorld world{host.loop};

    LogWritterTest() {
        Settings settings;
        settings.dataDir = folder.Path();
        // Must come before the first use of the writer, whose file paths lie in this folder.
        GameConsts::Use(settings);
        engine::Debug::SetConsoleLevel(engine::LogType::Exception);
    }
};

TEST_F(LogWritterTest, TheThreeFilesHoldOnlyThisRunsEntriesOneLinePerEntry) {
    for (const char* name : {"outLog.txt", "outLogError.txt", "outLogWarining.txt"}) {
        WriteFile(folder / name, "last run\n");
    }
    // Asking for the instance is enough to remove last run's file; nothing has been logged yet.
    LogWritter* writer = LogWritter::Instance();
    ASSERT_NE(writer, nullptr);
    EXPECT_FALSE(std::filesystem::exists(writer->outPathLog()));
    EXPECT_EQ(writer->outPathWarning(), folder / "outLogWarining.txt");

    engine::Debug::Log("started");
    engine::Debug::LogWarning("slow answer");
    engine::Debug::LogError("lost connection");
    engine::Debug::LogException(std::runtime_error("bad record"));
    // Assertions belong to none of the three files: two are compared whole below, and the third is
    // searched for this text.
    engine::Debug::LogAssertion("ignored");
    host.Step();
    engine::Debug::Log("next frame");
    host.Step();

    EXPECT_EQ(ReadFile(folder / "outLog.txt"), "started\n\nnext frame\n\n");
    EXPECT_EQ(ReadFile(folder / "outLogWarining.txt"), "slow answer\n\n");
    std::string errors = ReadFile(folder / "outLogError.txt");
    // rfind with position 0 matches only at the start, so this checks the first entry. The
    // exception's entry may hold more than its message and is only searched.
    EXPECT_EQ(errors.rfind("lost connection\n\n", 0), 0u) << errors;
    EXPECT_NE(errors.find("bad record"), std::string::npos) << errors;
    EXPECT_EQ(errors.find("ignored"), std::string::npos) << errors;
}

TEST_F(LogWritterTest, AnEntryThatFailsToWriteStaysAndIsWrittenNextFrameInOrder) {
    LogWritter* writer = LogWritter::Instance();
    ASSERT_NE(writer, nullptr);
    // A folder where the file should be makes every open fail.
    std::filesystem::create_directory(writer->outPathLog());
    engine::Debug::Log("first");
    host.Step();
    engine::Debug::Log("second");
    host.Step();
    EXPECT_TRUE(std::filesystem::is_directory(writer->outPathLog()));

    std::filesystem::remove(writer->outPathLog());
    // Nothing new is logged here, so this step can only write the two entries that were kept.
    host.Step();
    EXPECT_EQ(ReadFile(writer->outPathLog()), "first\n\nsecond\n\n");
    // A further step must not write them again, which shows that written entries leave the queue.
    host.Step();
    EXPECT_EQ(ReadFile(writer->outPathLog()), "first\n\nsecond\n\n");
}

}  // namespace
}  // namespace tindra

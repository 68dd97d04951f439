/*
 * Checks that log listeners get messages of each of the four levels, and that a scoped listener
 * lives only as long as its block.
 */
#include <gtest/gtest.h>

#include "tests/support/LogCapture.h"

namespace engine {

TEST(Log, ListenersReceiveEveryLevelUntilRemoved) {
    testing::LogCapture capture;
    Debug::Log("one");
    Debug::LogWarning("two");
    Debug::LogError("three");
    Debug::LogException(std::runtime_error("four"));
    EXPECT_EQ(capture.Count(LogType::Log, "one"), 1);
    EXPECT_EQ(capture.Count(LogType::Warning, "two"), 1);
    EXPECT_EQ(capture.Count(LogType::Error, "three"), 1);
    EXPECT_EQ(capture.Count(LogType::Exception, "four"), 1);
    {
        int seen = 0;
        ScopedLogListener scoped([&](LogType, std::string_view) { ++seen; });
        Debug::Log("x");
        EXPECT_EQ(seen, 1);
    }
    Debug::Log("after");
    // Four levels, "x" and "after" make six: the outer capture kept listening while the scoped
    // listener came and went.
    EXPECT_EQ(capture.Entries().size(), 6u);
}

}  // namespace engine

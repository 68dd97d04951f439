/*
 * Checks which URLs OpenUrl lets through and how it starts xdg-open. An installed launcher
 * function receives accepted URLs in place of a real process, which the first test uses to record
 * them. The other tests keep the default launcher and point PATH at a temporary folder, so they
 * control which xdg-open is found, if any.
 */
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>
#include <sys/wait.h>
#include <vector>

#include "engine/platform/OpenUrl.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

namespace engine {
namespace {

class OpenUrlTest : public ::testing::Test {
protected:
    // An empty function brings back the default launcher, which the other tests need. It also
    // drops the recording lambda, whose captured vector is gone once its test ends.
    void TearDown() override { SetUrlLauncher({}); }
};

TEST_F(OpenUrlTest, OnlyHttpAndHttpsUrlsReachTheLauncher) {
    std::vector<std::string> launched;
    SetUrlLauncher([&launched](const std::string& url) {
        launched.push_back(url);
        return true;
    });
    const struct {
        const char* url;
        bool opens;
    } cases[] = {
        {"https://example.test/privacy.html", true},
        {"http://example.test/term.html?a=1&b=2", true},
        {"HTTPS://Example.test/", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"market://details?id=app", false},
        {"--help", false},
        {"https://", false},
        {"https:///path", false},
        {"https://example.test/a b", false},
        {"https://example.test/\n--new-window", false},
        {"", false},
    };
    // The scheme is matched without regard to case, a host must follow it, and spaces or line
    // breaks are refused. A string such as "--help" must not get through, as a command would read
    // it as an option.
    for (const auto& row : cases) {
        testing::LogCapture log;
        EXPECT_EQ(OpenUrl(row.url), row.opens) << row.url;
        EXPECT_EQ(log.Count(LogType::Error, "refusing to open"), row.opens ? 0 : 1) << row.url;
    }
    EXPECT_EQ(launched,
              (std::vector<std::string>{"https://example.test/privacy.html",
                                        "http://example.test/term.html?a=1&b=2", "HTTPS://Example.test/"}));
}

TEST_F(OpenUrlTest, XdgOpenGetsTheUrlAsOneArgumentThatNoShellInterprets) {
    testing::TempFolder bin;
    const auto record = bin / "argv.txt";
    const auto trap = bin / "pwned";
    // The script records the number of arguments and the first of them. It names its interpreter
    // by absolute path and uses only printf, a shell builtin, so it runs even though PATH holds
    // nothing but this folder.
    testing::WriteFile(bin / "xdg-open", "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > \"$RECORD\"\n");
    std::filesystem::permissions(bin / "xdg-open", std::filesystem::perms::owner_all);
    ::setenv("PATH", bin.Path().c_str(), 1);
    ::setenv("RECORD", record.c_str(), 1);

    // If a shell interpreted this, $(touch ...) would create the trap file. ${IFS} takes the place
    // of a space, which OpenUrl would refuse before launching anything.
    const std::string url =
        "https://example.test/?q=$(touch${IFS}" + trap.string() + ")&x=`id`;echo|cat&y='\"*";
    ASSERT_TRUE(OpenUrl(url));
    int status = 0;
    // Waiting for the child makes sure the record file is complete before it is read, and also
    // reaps the process.
    ASSERT_GT(::waitpid(-1, &status, 0), 0);  // the spawned launcher
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    // The leading 1 is the argument count: the URL arrived whole and was not split at any of its
    // special characters.
    EXPECT_EQ(testing::ReadFile(record), "1\n" + url + "\n");
    EXPECT_FALSE(std::filesystem::exists(trap));
}

TEST_F(OpenUrlTest, AMissingXdgOpenIsReportedNotThrown) {
    testing::TempFolder empty;
    ::setenv("PATH", empty.Path().c_str(), 1);
    testing::LogCapture log;
    EXPECT_FALSE(OpenUrl("https://example.test/"));
    EXPECT_EQ(log.Count(LogType::Error, "xdg-open did not start"), 1);
}

}  // namespace
}  // namespace engine

/*
 * Runs the client as a separate program and judges it from outside, by its exit status, its
 * printed output and the files it leaves in the data folder. The fixture gives a test its own
 * server process and temporary folder, and RunScript writes a script there, starts the client on
 * it and hands back the result. Runs within one test share that folder, so a later run meets the
 * settings, token and logs of an earlier one. Status 0 means the script passed, 1 that a line
 * failed while the game ran, and 2 that the script was refused.
 */
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "engine/render/ImageFile.h"
#include "engine/render/Texture.h"
#include "tests/e2e/support/ClientProgram.h"
#include "tests/e2e/support/ServerProcess.h"
#include "tests/e2e/support/TestClock.h"
#include "tests/support/TempFolder.h"

namespace tindra::e2e {
namespace {

using engine::testing::ReadFile;
using engine::testing::TempFolder;
using engine::testing::WriteFile;

class ScriptDriverTest : public ::testing::Test {
protected:
    void SetUp() override {
        MoveServerClockToSafeHour(m_Server);
        // Quick simulated SDK, so a run spends its time in the game rather than in pretend delays.
        WriteFile(m_Data / "tindra.json",
                  R"({"sdk-start-seconds": 0.05, "ad-load-seconds": 0.1, "ad-play-seconds": 0.5})");
    }

    // Overwrites the same script.txt on each call while the rest of the folder stays, which is
    // what lets a second run start with the first one's stored token. Line numbers in the client's
    // messages count from the first line of the string passed here, comments and blank lines
    // included.
    RunResult RunScript(const std::string& script) {
        const auto file = m_Data / "script.txt";
        WriteFile(file, script);
        return RunClient(
            m_Data, {"--data-dir", m_Data.Path().string(), "--server-url", m_Server.BaseUrl(), "--time-url",
                     m_Server.TimeUrl(), "--salt", m_Server.Salt(), "--script", file.string()});
    }

    ServerProcess m_Server;
    TempFolder m_Data;
};

// A missing file reads as empty and so counts as no PNG instead of raising an error.
bool IsPng(const std::filesystem::path& file) {
    const std::string bytes = std::filesystem::exists(file) ? ReadFile(file) : std::string();
    // Needs at least one byte beyond the eight-byte PNG signature, so a file cut off right after
    // its signature is refused.
    return bytes.size() > 8 && bytes.compare(0, 8, "\x89PNG\r\n\x1a\n") == 0;
}

TEST_F(ScriptDriverTest, AScriptThatWaitsForTheMainPageReadsTheTopBarAndTakesAScreenshotPasses) {
    const auto shot = m_Data / "main.png";
    // The comment and the blank line show that both are skipped. The pattern takes "0" or "1,250"
    // but neither an empty text nor one that begins with a comma, so it holds for whatever balance
    // the server gives.
    const auto run = RunScript(
        "# start-up reaches the main page\n"
        "wait-for UIMainPage 90\n"
        "\n"
        "expect-active UIMainPage/textCoin\n"
        "expect-match UIMainPage/textCoin ^[0-9][0-9,]*$\n"
        "expect-absent UITipsPopup\n"
        "wait 0.5\n"
        "screenshot " +
        shot.string() + "\n");
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_TRUE(IsPng(shot)) << run.output;
    EXPECT_NE(run.output.find("script finished"), std::string::npos) << run.output;
}

TEST_F(ScriptDriverTest, AFailedExpectationOrWaitExitsOneNamingTheLineAndWhatWasThere) {
    const struct {
        const char* name;
        std::string script;
        std::vector<std::string> said;
    } cases[] = {
        {"wrong text",
         "wait-for UIMainPage 90\n# the balance is a number, not this\nexpect-text UIMainPage/textCoin lots\n"
         "screenshot " +
             (m_Data / "never.png").string() + "\n",
         {"line 3: expect-text UIMainPage/textCoin lots", "the text is \""}},
        {"missing object",
         "wait-for NoSuchView/button 0.5\n",
         {"line 1: wait-for NoSuchView/button 0.5", "no object matches the path"}},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        const auto run = RunScript(row.script);
        EXPECT_EQ(run.status, 1) << run.output;
        for (const auto& fragment : row.said)
            EXPECT_NE(run.output.find(fragment), std::string::npos) << run.output;
        // The closing message belongs to a full pass, so a failed script must not print it.
        EXPECT_EQ(run.output.find("script finished"), std::string::npos) << run.output;
    }
    // The first case asks for this picture on the line after its failing one, so the file would
    // exist had the script gone on.
    EXPECT_FALSE(std::filesystem::exists(m_Data / "never.png")) << "nothing runs after the failed line";
}

TEST_F(ScriptDriverTest, AClickOnAPopupButtonInTheFrameThePopupAppearsLandsOnceThePopupHasGrown) {
    // A first run stores a token; a fresh server database then rejects it and the re-login popup opens.
    ASSERT_EQ(RunScript("wait-for UIMainPage 90\n").status, 0);
    // Comes after the first run has ended and before the second starts, so the stored token is
    // already out of date when the second run logs in.
    m_Server.Restart();
    // wait-for returns while the popup is still at scale 0: the click waits until it has grown.
    const auto run = RunScript(
        "wait-for UIReloginPopup/buttonRelogin 90\n"
        "click UIReloginPopup/buttonRelogin\n"
        "wait-for UIMainPage 60\n");
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("script finished"), std::string::npos) << run.output;
}

TEST_F(ScriptDriverTest, AnActionOnAnObjectThatNeverBecomesActionableFailsAfterTenSecondsNamingTheCondition) {
    const auto run = RunScript("wait-for UIMainPage 90\nclick UIMainPage/NoSuchButton\n");
    EXPECT_EQ(run.status, 1) << run.output;
    // The fragment spans the line break and the two-space indent, so it fixes the layout of the
    // message as well as its words.
    EXPECT_NE(run.output.find("line 2: click UIMainPage/NoSuchButton\n  not actionable after 10 s: no object "
                              "matches the path"),
              std::string::npos)
        << run.output;
}

TEST_F(ScriptDriverTest, AMalformedScriptExitsTwoNamingTheLineBeforeTheGameStarts) {
    // The bad lines cover an unknown command, missing, malformed and surplus arguments, a negative
    // time and a pattern that does not compile. A negative time gets the same message as a word in
    // place of a number.
    const struct {
        std::string line;
        std::string said;
    } cases[] = {
        {"frobnicate UIMainPage", "unknown command \"frobnicate\""},
        {"wait-for", "a PATH is missing"},
        {"wait soon", "SECONDS must be a number"},
        {"wait-for UIMainPage -1", "SECONDS must be a number"},
        {"drag UIMainPage 0 0 1", "four numbers"},
        {"key front", "the only key is \"back\""},
        {"expect-match UIMainPage (", "does not compile"},
        {"click UIMainPage twice", "unexpected \"twice\""},
        {"screenshot", "a FILE is missing"},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.line);
        const auto run = RunScript("# a good first line\nwait 0\n" + row.line + "\nquit\n");
        EXPECT_EQ(run.status, 2) << run.output;
        EXPECT_NE(run.output.find("line 3: "), std::string::npos) << run.output;
        EXPECT_NE(run.output.find(row.said), std::string::npos) << run.output;
        // The cases share one data folder, so a log file written by an earlier case would make the
        // later ones fail here too.
        EXPECT_FALSE(std::filesystem::exists(m_Data / "outLog.txt")) << "the game did not start";
    }
    // A script that cannot be read ends with the same status as a malformed one. No server options
    // are needed, because the run ends before the game would use them.
    const auto missing = RunClient(
        m_Data, {"--data-dir", m_Data.Path().string(), "--script", (m_Data / "no-such-script.txt").string()});
    EXPECT_EQ(missing.status, 2) << missing.output;
    EXPECT_NE(missing.output.find("cannot read the script"), std::string::npos) << missing.output;
}

TEST_F(ScriptDriverTest, HeadlessWithoutLimitsRunsToTheMainPageAndSavesAScreenshotInTheDataFolder) {
    const auto run =
        RunClient(m_Data, {"--data-dir", m_Data.Path().string(), "--headless", "--server-url",
                           m_Server.BaseUrl(), "--time-url", m_Server.TimeUrl(), "--salt", m_Server.Salt()});
    // No file name is passed on the command line, so this is the name the client picks by itself.
    const auto shot = m_Data / "tindra-screenshot.png";
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_TRUE(IsPng(shot)) << run.output;
    EXPECT_NE(run.output.find("screenshot saved to " + shot.string()), std::string::npos) << run.output;
    EXPECT_TRUE(std::filesystem::exists(m_Data / "outLog.txt")) << "the log files are written";
}

TEST_F(ScriptDriverTest, TheEmbeddedServerKeepsItsDatabaseInTheDataFolderAcrossRunsAndLogsNoSecret) {
    const auto script = m_Data / "main.txt";
    WriteFile(script, "wait-for UIMainPage 90\nexpect-match UIMainPage/textCoin ^[0-9]\n");
    // No server URL is given, so the client runs its embedded server and the fixture's own server
    // takes no part. Both runs use the same arguments, and therefore the same folder and database.
    const std::vector<std::string> args = {"--data-dir", m_Data.Path().string(), "--script", script.string()};
    const auto first = RunClient(m_Data, args);
    EXPECT_EQ(first.status, 0) << first.output;
    EXPECT_TRUE(std::filesystem::exists(m_Data / "server.db")) << first.output;
    // The second run logs in with the token the first one stored: only a kept database still knows it.
    const auto second = RunClient(m_Data, args);
    EXPECT_EQ(second.status, 0) << second.output;

    // The fixture wrote just three timings into this file, so the secrets read below were added by
    // the client runs.
    const auto settings = nlohmann::json::parse(ReadFile(m_Data / "tindra.json"));
    ASSERT_TRUE(settings.contains("offerwall-secret")) << settings.dump();
    const std::string secrets[] = {settings["offerwall-secret"].get<std::string>(),
                                   settings["salt"].get<std::string>()};
    // A log file that was not written reads as empty text and passes the search.
    for (const char* log : {"outLog.txt", "outLogError.txt", "outLogWarining.txt"}) {
        const auto text = std::filesystem::exists(m_Data / log) ? ReadFile(m_Data / log) : std::string();
        for (const auto& secret : secrets)
            EXPECT_EQ(text.find(secret), std::string::npos) << log << " shows a secret";
    }
    for (const auto& secret : secrets) EXPECT_EQ(second.output.find(secret), std::string::npos);
}

TEST_F(ScriptDriverTest, TheSideBarsSpinEntryTurnsTheSpinToggleOnAndBringsTheSpinTabIntoView) {
    const auto before = m_Data / "tab-scratch.png";
    const auto after = m_Data / "tab-spin.png";
    // The selected icons are checked on both toggles, before and after, so the test sees the
    // scratch tab switched off as well as the spin tab switched on. The sidebar must also have
    // closed by itself.
    const auto run = RunScript(
        "wait-for UIMainPage/toggleSpin 90\n"
        "wait 1\n"
        "expect-active UIMainPage/toggleScratcher/selectedIcon\n"
        "screenshot " +
        before.string() +
        "\n"
        "click UIMainPage/buttonSidebar\n"
        "wait-for UISideBar/buttonSpin 10\n"
        "click UISideBar/buttonSpin\n"
        "wait 1\n"
        "expect-absent UISideBar\n"
        "expect-active UIMainPage/toggleSpin/selectedIcon\n"
        "expect-absent UIMainPage/toggleScratcher/selectedIcon\n"
        "expect-active UIMainPage/UISpin\n"
        "screenshot " +
        after.string() + "\n");
    ASSERT_EQ(run.status, 0) << run.output;
    auto scratch = engine::LoadImageFile(before);
    auto spin = engine::LoadImageFile(after);
    ASSERT_TRUE(scratch && spin) << run.output;
    // One width serves to index both pixel arrays below, so the pictures must agree in it.
    ASSERT_EQ(scratch->Width(), spin->Width());
    // The tab's picture in the middle of the screen changed from the scratch card to the wheel.
    int changed = 0;
    const int width = spin->Width();
    const int height = spin->Height();
    // Samples every fourth pixel in a band from 40 to 50 % of the height and 40 to 60 % of the
    // width. A picture of 720 by 1280 gives 36 columns and 32 rows, 1152 samples, of which more
    // than 50 must differ. The multiplication comes before the division because 2 / 5 alone would
    // be 0 in integers.
    for (int y = height * 2 / 5; y < height / 2; y += 4)
        for (int x = width * 2 / 5; x < width * 3 / 5; x += 4)
            changed += scratch->Pixels()[y * width + x] != spin->Pixels()[y * width + x] ? 1 : 0;
    EXPECT_GT(changed, 50);
    // The copy is made when the variable is set. Without overwrite_existing, copy_file would throw
    // on a picture kept from an earlier run.
    if (const char* dir = std::getenv("TINDRA_SCREENSHOT_DIR"))
        std::filesystem::copy_file(after, std::filesystem::path(dir) / "script-tab-spin.png",
                                   std::filesystem::copy_options::overwrite_existing);
}

}  // namespace
}  // namespace tindra::e2e

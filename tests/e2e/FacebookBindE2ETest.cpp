/*
 * Runs the real client program through text scripts to check binding a Facebook id, a login that
 * yields no id, and sending feedback. Each device is a folder that holds its settings, its script
 * and the data the program keeps, so a second run on the same folder acts as a restart of the same
 * player. Outcomes are checked by the expect lines inside the script, by the exit status and by
 * the log left in the folder. The settings file must be written before the run that is to use it.
 */
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>

#include "tests/e2e/support/ClientProgram.h"
#include "tests/e2e/support/ServerProcess.h"
#include "tests/e2e/support/TestClock.h"
#include "tests/support/TempFolder.h"

namespace tindra::e2e {
namespace {

using engine::testing::ReadFile;
using engine::testing::TempFolder;
using engine::testing::WriteFile;

constexpr const char* kFacebookName = "Ann Facebook";

// Two devices (two data folders) of one player against one server, through the real program's script
// driver.
class FacebookBindE2ETest : public ::testing::Test {
protected:
    // Both devices get the same id, which is what makes the second one meet an account already
    // bound by the first.
    void SetUp() override {
        MoveServerClockToSafeHour(m_Server);
        for (TempFolder* device : {&m_DeviceA, &m_DeviceB}) UseFacebookId(*device, "fb-e2e-1");
    }

    // Replaces the whole settings file, so a later call overrides the id from SetUp. The short
    // times keep the simulated start and ads from slowing the scripts. The id goes into the JSON
    // as it is, so it must not contain quotes or backslashes; an empty one stands for a login that
    // returns no id.
    static void UseFacebookId(const TempFolder& device, const std::string& id) {
        WriteFile(device / "tindra.json",
                  R"({"sdk-start-seconds": 0.05, "ad-load-seconds": 0.1, "ad-play-seconds": 0.5, )"
                  R"("facebook-test-id": ")" +
                      id + R"(", "facebook-test-name": ")" + kFacebookName + R"("})");
    }
    // Overwrites the script of the run before but leaves the rest of the folder alone. The program
    // has ended when this returns, so its log can be read afterwards.
    RunResult RunScript(const TempFolder& device, const std::string& script) {
        const auto file = device / "script.txt";
        WriteFile(file, script);
        return RunClient(
            device, {"--data-dir", device.Path().string(), "--server-url", m_Server.BaseUrl(), "--time-url",
                     m_Server.TimeUrl(), "--salt", m_Server.Salt(), "--script", file.string()});
    }
    /// A screenshot line into $TINDRA_SCREENSHOT_DIR when set, else into the device's folder.
    static std::string Shot(const TempFolder& device, const std::string& name) {
        // The folder is created while the script text is being put together, before the program is
        // asked to write into it. The returned line ends in a line break, so it can stand between
        // other commands.
        const char* dir = std::getenv("TINDRA_SCREENSHOT_DIR");
        const std::filesystem::path folder = dir != nullptr ? std::filesystem::path(dir) : device.Path();
        std::filesystem::create_directories(folder);
        return "screenshot " + (folder / name).string() + "\n";
    }
    // Both signs are needed: a clean exit status alone would not show that the script got to its
    // last line. The program's output is attached to a failure, as it names the step that went
    // wrong.
    static void ExpectFinished(const RunResult& run) {
        EXPECT_EQ(run.status, 0) << run.output;
        EXPECT_NE(run.output.find("script finished"), std::string::npos) << run.output;
    }

    ServerProcess m_Server;
    TempFolder m_DeviceA;
    TempFolder m_DeviceB;
};

// Shared beginnings of the scripts. The second one clicks on the main page and so has to follow
// the first. Each ends in a line break, so the next command starts on its own line.
const std::string kToMainPage = "wait-for UIMainPage 90\nwait 1\n";
const std::string kOpenSideBar = "click UIMainPage/buttonSidebar\nwait 0.6\n";

TEST_F(FacebookBindE2ETest, BindingFromTheBannerThenTheSameIdOnASecondDeviceSwitchesItToTheFirstAccount) {
    // The first device goes first, because its bind ties the id to its account; the second device
    // can only be offered a choice after that.
    ExpectFinished(
        RunScript(m_DeviceA, kToMainPage +
                                 "click UIMainPage/bannerLogin/loginButton\n"
                                 "wait-for UIFaceBookBindPage/loginButton 10\n"
                                 "wait 0.5\n" +
                                 Shot(m_DeviceA, "fb-bind-page.png") +
                                 "click UIFaceBookBindPage/loginButton\n"
                                 // The login, the bind and the refresh, with room for a busy machine.
                                 "wait 6\n"
                                 "expect-absent UIFBFailedPopup\n"
                                 "expect-absent UIFaceBookBindPage\n"
                                 "expect-absent UIMainPage/bannerLogin\n"));
    // The stored id keeps the banner hidden after a restart.
    ExpectFinished(RunScript(m_DeviceA, kToMainPage + "expect-absent UIMainPage/bannerLogin\n"));

    // Here the login starts from the side bar instead of the banner. The id already belongs to the
    // first account, so a choice appears between it and the guest, whose name must be Tindra_ and
    // exactly six digits: Tindra_012345 matches, Tindra_12345 does not. No toggle is clicked, so
    // the play button takes the choice that is already selected, and the main page then loads
    // again without the login banner.
    ExpectFinished(
        RunScript(m_DeviceB, kToMainPage + kOpenSideBar +
                                 "click UISideBar/buttonLogin\n"
                                 "wait-for UIFaceBookBindPage/loginButton 10\n"
                                 "click UIFaceBookBindPage/loginButton\n"
                                 "wait-for UIPlayerChoosePopup/playButton 20\n"
                                 "wait 1\n"
                                 "expect-text UIPlayerChoosePopup/fbToggle/TextName Ann Facebook\n"
                                 "expect-match UIPlayerChoosePopup/guestToggle/TextName ^Tindra_[0-9]{6}$\n" +
                                 Shot(m_DeviceB, "fb-choose-account.png") +
                                 "click UIPlayerChoosePopup/playButton\n"
                                 "wait 1\n"
                                 "wait-for UIMainPage 90\n"
                                 "wait 1\n"
                                 "expect-absent UIMainPage/bannerLogin\n"));
    // Read between two runs of this device, so it covers the switch before the restart below. The
    // search text holds both the id and the account type, so a login under the guest's own account
    // does not satisfy it.
    const std::string log = ReadFile(m_DeviceB / "outLog.txt");
    EXPECT_NE(log.find("account=fb-e2e-1&account_type=1"), std::string::npos) << log;
    // The chosen account has not checked in today and its player saw the gold tutorial: the check-in
    // opens first and is put aside.
    ExpectFinished(RunScript(m_DeviceB, kToMainPage +
                                            "wait-for UICheckInPopup/main/claimButton 10\n"
                                            "wait 1\n"
                                            "key back\n"
                                            "wait 0.5\n" +
                                            kOpenSideBar + "expect-text UISideBar/textName Ann Facebook\n"));
}

TEST_F(FacebookBindE2ETest, ALoginWithoutAnIdShowsTheFailedPopupAndSendsNoBind) {
    // Takes the place of the id from SetUp before the program first runs on this device.
    UseFacebookId(m_DeviceA, "");
    ExpectFinished(RunScript(m_DeviceA, kToMainPage + kOpenSideBar +
                                            "click UISideBar/buttonLogin\n"
                                            "wait-for UIFaceBookBindPage/loginButton 10\n"
                                            "click UIFaceBookBindPage/loginButton\n"
                                            "wait-for UIFBFailedPopup/okButton 10\n"
                                            "wait 1\n" +
                                            Shot(m_DeviceA, "fb-failed.png") +
                                            "click UIFBFailedPopup/okButton\n"
                                            "wait 0.5\n"
                                            "expect-absent UIFBFailedPopup\n"
                                            "expect-active UIMainPage/bannerLogin\n"));
    // The popup alone would not show that the client kept quiet, so the log must hold no bind
    // request. The login banner is still there because no id was stored.
    EXPECT_EQ(ReadFile(m_DeviceA / "outLog.txt").find("/v1/user/bind"), std::string::npos);
}

TEST_F(FacebookBindE2ETest, FeedbackFromTheSideBarIsSentAndThanked) {
    // The typed sentence has 38 characters, spaces and punctuation included, hence the counter
    // 38/1000. After the submit the toast must appear and the feedback page be gone.
    ExpectFinished(
        RunScript(m_DeviceA, kToMainPage + kOpenSideBar +
                                 "click UISideBar/buttonFeedback\n"
                                 "wait-for UIFeedback/input 10\n"
                                 "type UIFeedback/input The lotto draw made my day, thank you!\n"
                                 "wait 0.5\n"
                                 "expect-text UIFeedback/LblLimitCount 38/1000\n" +
                                 Shot(m_DeviceA, "feedback.png") +
                                 "click UIFeedback/BtnSubmit\n"
                                 "wait-for UIToastPopup/LblMessage 10\n"
                                 "expect-text UIToastPopup/LblMessage Thank you for your feedback!\n"
                                 "expect-absent UIFeedback\n"));
    // The toast shows what the player sees; the log shows that a request to the feedback path was
    // really made.
    EXPECT_NE(ReadFile(m_DeviceA / "outLog.txt").find("/v1/user/feedback"), std::string::npos);
}

}  // namespace
}  // namespace tindra::e2e

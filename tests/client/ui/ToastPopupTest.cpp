/*
 * Drives the toast popup in its three forms, the passing message, the alert with a button and the
 * countdown, and checks which panel is visible, what it reads and when it closes. Time is under
 * the tests' control: they step frames of a chosen length or change the value a countdown callback
 * returns, so nothing waits on a real clock. Toasts wait in a queue behind an open alert, and the
 * last test follows one through it.
 */
#include <gtest/gtest.h>
#include <optional>
#include <string>

#include "client/core/startup/RegisterGameComponents.h"
#include "client/ui/UIToastPopup.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/render/Color.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tests/client/ui/PopupFrames.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestHost.h"

namespace tindra {
namespace {

using engine::testing::RunToCompletion;
using engine::testing::TestHost;

constexpr const char* kRoot = "Canvas_Popup/UIToastPopup";
using testing::kOpeningFrames;

class ToastPopupTest : public ::testing::Test {
protected:
    ToastPopupTest() { RegisterGameComponents(engine::ComponentRegistry::Global()); }

    // Takes a path below the popup, without a leading slash. A missing object, an inactive one and
    // one under an inactive parent all give false, so a false result does not prove that the popup
    // itself is open.
    static bool Shown(const std::string& path) {
        engine::GameObject* object = TestHost::Find(std::string(kRoot) + "/" + path);
        return object != nullptr && object->ActiveInHierarchy();
    }

    TestHost host;
};

TEST_F(ToastPopupTest, AToastShowsItsMessageAloneAndClosesAfterTwoSeconds) {
    UIToastPopup::Show("Copied!");
    host.Step(2);
    ASSERT_NE(TestHost::Find(kRoot), nullptr);
    EXPECT_TRUE(Shown("main/TipsContent"));
    EXPECT_FALSE(Shown("main/PopupContent"));
    EXPECT_FALSE(Shown("main/DownTimeContent"));
    EXPECT_EQ(TestHost::ReadText(std::string(kRoot) + "/main/TipsContent/LblMessage"), "Copied!");

    // The two long frames bracket the two-second limit: with the opening frames the toast has had
    // about 1.93 s here, and about 2.13 s after the next one.
    host.Step(1, 1.9);
    EXPECT_NE(TestHost::Find(kRoot), nullptr);
    host.Step(1, 0.2);
    // One more frame lets the closed popup leave the scene before it is looked up.
    host.Step();
    EXPECT_EQ(TestHost::Find(kRoot), nullptr);
}

TEST_F(ToastPopupTest, AnAlertWithoutATitleHidesTheTitleAndItsButtonRunsTheActionThenCloses) {
    int runs = 0;
    engine::Handle<UIToastPopup> popup = RunToCompletion(
        host.host,
        UIToastPopup::AlertShow(std::nullopt, std::string("Your card expired."), "Got it", [&] { ++runs; }));
    host.Step(kOpeningFrames);
    ASSERT_NE(popup.Get(), nullptr);
    EXPECT_TRUE(Shown("main/PopupContent"));
    EXPECT_FALSE(Shown("main/TipsContent"));
    EXPECT_FALSE(Shown("main/PopupContent/PopupTitle"));
    EXPECT_TRUE(Shown("main/PopupContent/PopupMessageScroll/PopupMessage"));
    EXPECT_EQ(TestHost::ReadText(std::string(kRoot) + "/main/PopupContent/PopupMessageScroll/PopupMessage"),
              "Your card expired.");
    EXPECT_EQ(TestHost::ReadText(std::string(kRoot) + "/main/PopupContent/BtnAction"), "Got it");
    // The popup's root image dims the game behind an alert with black at 60 percent.
    EXPECT_EQ(popup.Get()->Owner().GetComponent<engine::Image>()->Color(),
              engine::Color::Black().WithAlpha(0.6f));

    host.Click(std::string(kRoot) + "/main/PopupContent/BtnAction");
    host.Step(2);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(popup.Get(), nullptr);
}

TEST_F(ToastPopupTest, ACountdownAlertAt125SecondsReads0205AndClosesItselfAtZero) {
    double deadline = 125;
    double now = 0;
    // Captures both variables by reference, so assigning to now moves the countdown. The cast
    // drops any fraction of a second.
    auto secondsLeft = [&] { return static_cast<int>(deadline - now); };
    engine::Handle<UIToastPopup> popup = RunToCompletion(
        host.host,
        UIToastPopup::AlertShow(std::string("Next card"), "OK", secondsLeft, "{0:D2}:{1:D2}", std::nullopt));
    ASSERT_NE(popup.Get(), nullptr);
    const std::string label = std::string(kRoot) + "/main/DownTimeContent/timeBox/LblDownTime";
    // 125 seconds are 2 * 60 + 5. The label is already right when the open completes, before the
    // test steps a frame of its own.
    EXPECT_EQ(TestHost::ReadText(label), "02:05");
    EXPECT_TRUE(Shown("main/DownTimeContent"));
    EXPECT_FALSE(Shown("main/DownTimeContent/DownTimeMessageScroll/DownTimeMessage"));
    EXPECT_EQ(popup.Get()->DownTimeSeconds, 125);

    // 125 - 66 leaves 59 seconds, so the minutes fall to zero and must still print as two digits.
    now = 66;
    host.Step();
    EXPECT_EQ(TestHost::ReadText(label), "00:59");
    now = 124;
    host.Step();
    EXPECT_EQ(TestHost::ReadText(label), "00:01");
    EXPECT_NE(popup.Get(), nullptr);
    // Nothing is left now, and the popup has to close without a click on its button.
    now = 125;
    host.Step(2);
    EXPECT_EQ(popup.Get(), nullptr);
}

TEST_F(ToastPopupTest, ACountdownWithABadFormatFallsBackToMinutesAndSecondsAndSaysSo) {
    // Capturing starts before the popup opens, because the error is expected while the first label
    // is being formatted.
    engine::testing::LogCapture logs;
    engine::Handle<UIToastPopup> popup =
        RunToCompletion(host.host, UIToastPopup::AlertShow(
                                       std::nullopt, "OK", [] { return 61; }, "{0:D2", std::nullopt));
    ASSERT_NE(popup.Get(), nullptr);
    // The format lacks its closing brace, so 61 seconds are shown in the fallback form as 01:01.
    EXPECT_EQ(TestHost::ReadText(std::string(kRoot) + "/main/DownTimeContent/timeBox/LblDownTime"), "01:01");
    EXPECT_EQ(logs.Count(engine::LogType::Error, "Countdown format"), 1);
    host.Step(3);
    // Three further frames must not log the error again. This count has no text filter, so it also
    // rules out other errors.
    EXPECT_EQ(logs.Count(engine::LogType::Error), 1);
}

TEST_F(ToastPopupTest, AToastRequestedWhileAnAlertIsOpenWaitsForItAndThenStaysTwoSeconds) {
    engine::Handle<UIToastPopup> alert =
        RunToCompletion(host.host, UIToastPopup::AlertShow(std::string("Hold on"), std::nullopt, "OK", {}));
    host.Step(kOpeningFrames);
    UIToastPopup::Show("Saved");
    // One frame of three seconds exceeds a toast's lifetime, which shows that time spent in the
    // queue does not count against it.
    host.Step(1, 3.0);
    ASSERT_NE(alert.Get(), nullptr);
    EXPECT_FALSE(Shown("main/TipsContent"));

    host.Click(std::string(kRoot) + "/main/PopupContent/BtnAction");
    host.RunUntil([] { return ToastPopupTest::Shown("main/TipsContent"); }, 20);
    ASSERT_TRUE(Shown("main/TipsContent"));
    EXPECT_EQ(TestHost::ReadText(std::string(kRoot) + "/main/TipsContent/LblMessage"), "Saved");
    // The two seconds start when the toast appears, so it must still be there after 1.9 s and gone
    // soon after 2.1 s.
    host.Step(1, 1.9);
    EXPECT_TRUE(Shown("main/TipsContent"));
    host.Step(1, 0.2);
    host.Step();
    EXPECT_EQ(TestHost::Find(kRoot), nullptr);
}

}  // namespace
}  // namespace tindra

/*
 * Opens the common spin popup inside the main shell and checks its two forms. In the plain one
 * WaitForClick ends at the tap, and Select then turns the wheel until the wanted slot rests at the
 * pointer. In the video one a tap alone does not start the wheel, and the close button comes late.
 * Coroutines are started in a scope and report through flags that the frame loop can poll.
 */
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <optional>
#include <vector>

#include "client/spin/UICommonSpinPopup.h"
#include "engine/async/TaskScope.h"
#include "engine/render/Sprite.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tests/client/ui/main/MainShellFixture.h"

namespace tindra {
namespace {

// Turns the end of a task into a flag. The task is moved into this coroutine's frame and so lives
// until it finishes; `done` has to stay valid as long.
engine::Task<void> Flag(engine::Task<void> task, bool* done) {
    co_await std::move(task);
    *done = true;
}

class CommonSpinPopupTest : public testing::MainShellTest {
protected:
    CommonSpinPopupTest() : MainShellTest(engine::RendererKind::Software) {}

    UICommonSpinPopup& OpenPopup(bool rv) {
        m_Popup = engine::testing::RunToCompletion(host.host, UIBase::OpenUIAsync<UICommonSpinPopup>());
        UICommonSpinPopup& popup = *m_Popup.Get();
        // Eight rewards make eight slots in the same order, each with a kind and an amount: {0,
        // 500} is titled "500" and {1, 0.5f} "0.50".
        popup.Init({{0, 500}, {1, 0.5f}, {2, 1}, {3, 1}, {4, 1}, {5, 1}, {6, 1}, {1, 2}}, "Level 2 reward",
                   rv);
        host.Step(60);
        return popup;
    }

    engine::Handle<UICommonSpinPopup> m_Popup;
    engine::TaskScope scope;
};

TEST_F(CommonSpinPopupTest, WaitForClickCompletesOnTheTapAndSelectLandsOnTheSlotWhichKeepsTheChosenLook) {
    UICommonSpinPopup& popup = OpenPopup(false);
    PopupSpinWheel& wheel = popup.m_SpinWheel.Require();
    ASSERT_EQ(wheel.SlotCount(), 8);
    EXPECT_EQ(wheel.Slots()[0].Get()->wheelAngelTitle.Get()->GetText(), "500");
    EXPECT_EQ(wheel.Slots()[1].Get()->wheelAngelTitle.Get()->GetText(), "0.50");
    EXPECT_FALSE(popup.iconRV.Get()->ActiveSelf());

    bool clicked = false;
    engine::Spawn(scope, Flag(popup.WaitForClick(), &clicked));
    // Frames without a tap must not complete the wait.
    host.Step(5);
    EXPECT_FALSE(clicked);
    host.Click(popup.buttonSpin.Get()->Owner());
    host.Step();
    EXPECT_TRUE(clicked);
    EXPECT_TRUE(popup.Wheeling);

    bool landed = false;
    engine::Spawn(scope, Flag(popup.Select(3), &landed));
    ASSERT_TRUE(host.RunUntil([&] { return landed; }, 600));
    const float a = wheel.SlotAngle();
    // The slot's own angle is added to the wheel's. std::fmod keeps the sign of its argument, so
    // 3600 is added first: a sum of -45 becomes 3555 and then 315 instead of staying negative.
    float centre =
        std::fmod(wheel.motion.Angle() + wheel.Slots()[3].Get()->rotateAngelDegree() + 3600.0f, 360.0f);
    // The slot has to rest around 180 degrees and at least one degree inside its edges. A slot of
    // 45 degrees may be off by up to 21.5; the small extra allows for float rounding.
    EXPECT_LE(std::abs(centre - 180.0f), a / 2 - 1 + 1e-3f);
    EXPECT_EQ(wheel.Slots()[3].Get()->wheelAngelImageView().Get()->GetSprite(), wheel.chooseAngle);
    EXPECT_NE(wheel.Slots()[2].Get()->wheelAngelImageView().Get()->GetSprite(), wheel.chooseAngle);

    // An ordinary run leaves the variable unset and writes no picture.
    if (const char* dir = std::getenv("TINDRA_SCREENSHOT_DIR")) {
        EXPECT_TRUE(host.Screenshot(std::filesystem::path(dir) / "task-spin-popup.png"));
    }
}

TEST_F(CommonSpinPopupTest, AVideoRewardWheelShowsItsBadgeAndItsCloseButtonOnlyAfterThreeAndAHalfSeconds) {
    UICommonSpinPopup& popup = OpenPopup(true);
    EXPECT_TRUE(popup.iconRV.Get()->ActiveSelf());
    EXPECT_FALSE(popup.closeButton.Get()->Owner().ActiveSelf());
    host.Click(popup.buttonSpin.Get()->Owner());  // a tap plays the video; only its reward starts the wheel
    host.Step();
    EXPECT_FALSE(popup.Wheeling);
    // OpenPopup has stepped 60 frames, about one second, when the button is still hidden. These
    // 180 bring the popup to about four seconds, past the limit of three and a half.
    host.Step(3 * 60);
    EXPECT_TRUE(popup.closeButton.Get()->Owner().ActiveSelf());
}

}  // namespace
}  // namespace tindra

/*
 * Tests the copy tip, a popup that waits its turn behind an open toast alert. Show is a task that
 * ends once the tip is open and gives back a handle, with which the caller closes it. The first
 * test follows one tip from opening to removal; the second asks for one while an alert is up and
 * dismisses the alert to let the tip in.
 */
#include <gtest/gtest.h>
#include <optional>
#include <string>

#include "client/core/startup/RegisterGameComponents.h"
#include "client/mall/UICopyTipPopup.h"
#include "client/ui/UIToastPopup.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/async/TaskScope.h"
#include "engine/scene/GameObject.h"
#include "tests/client/ui/PopupFrames.h"
#include "tests/support/TestHost.h"

namespace tindra {
namespace {

using engine::testing::RunToCompletion;
using engine::testing::TestHost;

constexpr const char* kTip = "Canvas_Popup/UICopyTipPopup";

class CopyTipPopupTest : public ::testing::Test {
protected:
    CopyTipPopupTest() { RegisterGameComponents(engine::ComponentRegistry::Global()); }
    TestHost host;
};

TEST_F(CopyTipPopupTest, ShowOpensTheTipWithItsTextAndHandsItBackForTheCallerToClose) {
    engine::Handle<UICopyTipPopup> tip =
        RunToCompletion(host.host, UICopyTipPopup::Show("Submit Successful!"));
    ASSERT_NE(tip.Get(), nullptr);
    EXPECT_TRUE(tip.Get()->IsQuenePopup());
    EXPECT_TRUE(tip.Get()->IsSingleton());
    EXPECT_FLOAT_EQ(tip.Get()->awakeAniDuration, 0.6f);
    EXPECT_EQ(tip.Get()->awakeAniEase, engine::Ease::OutBack);
    EXPECT_EQ(TestHost::ReadText(std::string(kTip) + "/main/contentText"), "Submit Successful!");
    host.Step(testing::kOpeningFrames);
    tip.Get()->Close();
    host.Step();
    // The handle turns null once the popup is gone, so it can still be asked after the close.
    EXPECT_EQ(tip.Get(), nullptr);
    EXPECT_EQ(TestHost::Find(kTip), nullptr);
}

TEST_F(CopyTipPopupTest, ATipAskedForWhileAnAlertIsOpenWaitsItsTurn) {
    engine::Handle<UIToastPopup> alert =
        RunToCompletion(host.host, UIToastPopup::AlertShow(std::string("Hold on"), std::nullopt, "OK", {}));
    host.Step(testing::kOpeningFrames);
    ASSERT_NE(alert.Get(), nullptr);
    bool opened = false;
    // The flag is a parameter because a coroutine keeps its parameters in its own frame, while
    // captures stay in the lambda object.
    auto showing = [](bool& done) -> engine::Task<void> {
        co_await UICopyTipPopup::Show("Copied");
        done = true;
    };
    engine::TaskScope scope;
    // Spawned and not run to completion, since the task can't end until the alert is dismissed
    // further down.
    engine::Spawn(scope, showing(opened));
    host.Step(30);
    EXPECT_FALSE(opened);
    EXPECT_EQ(TestHost::Find(kTip), nullptr);
    host.Click("Canvas_Popup/UIToastPopup/main/PopupContent/BtnAction");
    ASSERT_TRUE(host.RunUntil([&] { return opened; }, 30));
    EXPECT_EQ(TestHost::ReadText(std::string(kTip) + "/main/contentText"), "Copied");
}

}  // namespace
}  // namespace tindra

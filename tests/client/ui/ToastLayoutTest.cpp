/*
 * Checks the sizes that the toast popup's three panels take from their contents, as sums of fixed
 * padding, spacing and measured parts. A test opens the popup once, steps past the opening
 * animation, and may then swap the contents of the same open popup and step one frame for the
 * layout to follow. Sizes are read from the rect transforms, while positions and gaps come from
 * screen rectangles. Text heights are measured and not written down, so the sums hold for
 * different line heights.
 */
#include <gtest/gtest.h>
#include <optional>
#include <string>

#include "client/core/startup/RegisterGameComponents.h"
#include "client/ui/UIToastPopup.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/ScrollRect.h"
#include "tests/client/ui/PopupFrames.h"
#include "tests/support/TestHost.h"

namespace tindra {
namespace {

using engine::testing::RunToCompletion;
using engine::testing::TestHost;

// Ends in a slash because the helpers append a path relative to the popup's main object.
constexpr const char* kPanels = "Canvas_Popup/UIToastPopup/main/";

// Joins the words with single spaces, which give the text places to wrap. A count of 3 yields
// "reward reward reward", 400 yields 400 * 7 - 1 = 2799 characters, and 0 yields an empty string.
std::string RepeatedWord(int count) {
    std::string text;
    for (int i = 0; i < count; ++i) text += i == 0 ? "reward" : " reward";
    return text;
}

/// The alert, countdown and toast panels sized by their contents, read after the opening animation.
class ToastLayoutTest : public ::testing::Test {
protected:
    ToastLayoutTest() { RegisterGameComponents(engine::ComponentRegistry::Global()); }

    // Opens a new alert and returns the height of its panel once the animation is over. Later
    // changes within a test go through ShowAlert on the open popup, which needs no second
    // animation.
    float Alert(std::optional<std::string> title, std::optional<std::string> message) {
        (void)RunToCompletion(host.host,
                              UIToastPopup::AlertShow(std::move(title), std::move(message), "OK", {}));
        host.Step(testing::kOpeningFrames);
        return Height("PopupContent");
    }

    // Reads the size set on the transform itself; OnScreen below gives the rectangle as it lies on
    // the screen, which is what position checks need.
    static float Height(const std::string& path) {
        return TestHost::Require(kPanels + path).Transform().SizeDelta().y;
    }
    static engine::Rect OnScreen(const std::string& path) {
        return engine::RectTransformUtility::ScreenRect(TestHost::Require(kPanels + path));
    }

    TestHost host;
};

TEST_F(ToastLayoutTest, TheAlertPanelGrowsWithItsMessageUpToAMaximumAndThenTheMessageScrolls) {
    const float oneLine = Alert(std::string("Cash Out"), std::string("Sent."));
    const float title = Height("PopupContent/PopupTitle");
    const float line = Height("PopupContent/PopupMessageScroll");
    EXPECT_GT(title, 40.0f);
    EXPECT_GT(line, 30.0f);
    EXPECT_LT(line, 60.0f);
    // Padding, title, message and button with their spacing, and nothing else.
    const float button = Height("PopupContent/BtnAction");
    EXPECT_FLOAT_EQ(button, 112.0f);
    // The fixed parts are 48 + 24 + 24 + 44 = 140 units, and the 112-unit button brings them to
    // 252; the title and the message line make up the rest.
    EXPECT_FLOAT_EQ(oneLine, 48.0f + title + 24.0f + line + 24.0f + button + 44.0f);

    UIToastPopup* popup = UIBase::FindUI<UIToastPopup>();
    ASSERT_NE(popup, nullptr);
    popup->ShowAlert(std::string("Cash Out"), RepeatedWord(30), "OK", {});
    host.Step();
    const float fewLines = Height("PopupContent");
    EXPECT_GT(fewLines, oneLine + line * 2.0f);  // at least three more lines, none cut
    // The view is as tall as the text inside it, so nothing is cut off and there is nothing to
    // scroll.
    EXPECT_FLOAT_EQ(Height("PopupContent/PopupMessageScroll"),
                    Height("PopupContent/PopupMessageScroll/PopupMessage"));

    popup->ShowAlert(std::string("Cash Out"), RepeatedWord(400), "OK", {});
    host.Step();
    const float capped = Height("PopupContent");
    // The view stops at 440 units while the text inside goes on growing, which is what makes
    // scrolling necessary.
    EXPECT_FLOAT_EQ(Height("PopupContent/PopupMessageScroll"), 440.0f);
    EXPECT_GT(Height("PopupContent/PopupMessageScroll/PopupMessage"), 1000.0f);
    // Swapping the one-line message for the capped one is the sole difference, so the panel is 252
    // + title + 440 units tall.
    EXPECT_FLOAT_EQ(capped, oneLine - line + 440.0f);
    // The whole panel stays on the 1280-unit screen, and the message scrolls by dragging.
    engine::Rect panel = OnScreen("PopupContent");
    EXPECT_GE(panel.y, 0.0f);
    EXPECT_LE(panel.YMax(), 1280.0f);
    engine::Rect view = OnScreen("PopupContent/PopupMessageScroll");
    auto* scroll = TestHost::Require(std::string(kPanels) + "PopupContent/PopupMessageScroll")
                       .GetComponent<engine::ScrollRect>();
    ASSERT_NE(scroll, nullptr);
    // The normalised position runs from 1 at the top of the text to 0 at its end.
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 1.0f, 1e-3f);  // starts at the top
    // Pulls the content upwards by 200 units, y growing towards the top, so later lines come into
    // view and the position drops below 1.
    host.DragScreen(view.Center(), view.Center() + engine::Vector2{0, 200});
    host.Step(30);
    EXPECT_LT(scroll->VerticalNormalizedPosition(), 1.0f);
}

TEST_F(ToastLayoutTest, ALongMessageOpensAtItsFirstLineWhileThePopupGrowsFromNothing) {
    // The text is far beyond the cap, so its start position matters: a view opening at the middle
    // or the end would hide the first line.
    Alert(std::string("Cash Out"), RepeatedWord(400));
    auto* scroll = TestHost::Require(std::string(kPanels) + "PopupContent/PopupMessageScroll")
                       .GetComponent<engine::ScrollRect>();
    ASSERT_NE(scroll, nullptr);
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 1.0f, 1e-3f);
    // Compares the top edges on screen as well, so the check does not rest on the scroll position
    // alone.
    EXPECT_NEAR(OnScreen("PopupContent/PopupMessageScroll").YMax(),
                OnScreen("PopupContent/PopupMessageScroll/PopupMessage").YMax(), 0.5f);
}

TEST_F(ToastLayoutTest, AHiddenTitleOrMessageTakesNoRoomInThePanel) {
    const float both = Alert(std::string("Cash Out"), std::string("Sent."));
    const float title = Height("PopupContent/PopupTitle");
    const float message = Height("PopupContent/PopupMessageScroll");
    UIToastPopup* popup = UIBase::FindUI<UIToastPopup>();
    ASSERT_NE(popup, nullptr);

    popup->ShowAlert(std::nullopt, std::string("Sent."), "OK", {});
    host.Step();
    // The title's own height goes, and so does the 24-unit gap that followed it; leaving the gap
    // would show as a panel 24 units too tall.
    EXPECT_FLOAT_EQ(Height("PopupContent"), both - title - 24.0f);
    // The message moves up to where the title was.
    EXPECT_NEAR(OnScreen("PopupContent").YMax() - OnScreen("PopupContent/PopupMessageScroll").YMax(), 48.0f,
                0.5f);

    popup->ShowAlert(std::string("Cash Out"), std::nullopt, "OK", {});
    host.Step();
    // The object still exists and is merely inactive, so Require finds it and the layout has to
    // leave it out.
    EXPECT_FALSE(TestHost::Require(std::string(kPanels) + "PopupContent/PopupMessageScroll").ActiveSelf());
    EXPECT_FLOAT_EQ(Height("PopupContent"), both - message - 24.0f);

    popup->ShowAlert(std::nullopt, std::nullopt, "OK", {});
    host.Step();
    // With both texts gone the top padding, button and bottom padding remain: 204 units.
    EXPECT_FLOAT_EQ(Height("PopupContent"), 48.0f + 112.0f + 44.0f);
}

TEST_F(ToastLayoutTest, TheCountdownPanelHasNoRoomLeftAboveItsButton) {
    (void)RunToCompletion(host.host, UIToastPopup::AlertShow(
                                         std::string("No Cards Left"), "OK", [] { return 125; },
                                         "{0:D2}:{1:D2}", std::nullopt));
    host.Step(testing::kOpeningFrames);
    const float title = Height("DownTimeContent/DownTimeTitle");
    // The countdown box takes 124 units, so everything but the title adds up to 376. The absent
    // message must not add a gap.
    EXPECT_FLOAT_EQ(Height("DownTimeContent"), 48.0f + title + 24.0f + 124.0f + 24.0f + 112.0f + 44.0f);
    // The box's lower edge minus the button's upper edge is the gap between them, which has to be
    // the ordinary spacing.
    EXPECT_NEAR(OnScreen("DownTimeContent/timeBox").y - OnScreen("DownTimeContent/BtnDownTImeAction").YMax(),
                24.0f, 0.5f);
}

TEST_F(ToastLayoutTest, TheToastPillGrowsToHoldEveryLine) {
    UIToastPopup::Show("Copied!");
    host.Step(testing::kOpeningFrames);
    const float one = Height("TipsContent");
    EXPECT_FLOAT_EQ(one, 104.0f);
    UIToastPopup* popup = UIBase::FindUI<UIToastPopup>();
    ASSERT_NE(popup, nullptr);
    // Replaces the text of the open toast with 24 words, or 167 characters, which cannot fit on
    // one line.
    popup->ShowToast(RepeatedWord(24));
    host.Step();
    const float label = Height("TipsContent/LblMessage");
    EXPECT_GT(label, 100.0f);  // three lines or more
    // The pill is the label plus 48 units of padding in all; a label of 150 units would give a
    // pill of 198.
    EXPECT_FLOAT_EQ(Height("TipsContent"), label + 48.0f);
}

}  // namespace
}  // namespace tindra

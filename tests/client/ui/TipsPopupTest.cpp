/*
 * Opens the tips popup through its real entry point and checks what each type displays and what
 * its two buttons do. The tests share a fixture that registers the game's components, runs the
 * asynchronous open to its end and then steps past the opening animation, so clicks can land.
 * Closing is observed through handles that turn null or through the popup's wait-for-close task,
 * after a few more frames have been stepped.
 */
#include <functional>
#include <gtest/gtest.h>
#include <string>

#include "client/core/startup/RegisterGameComponents.h"
#include "client/ui/UITipsPopup.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/render/Color.h"
#include "engine/render/Sprite.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tests/client/ui/PopupFrames.h"
#include "tests/support/TestHost.h"

namespace tindra {
namespace {

using engine::testing::RunToCompletion;

// The task is taken by value, so it lives in the coroutine's own frame for as long as it is
// awaited. The flag is a raw pointer and must outlive the coroutine.
engine::Task<> SetWhenDone(engine::Task<> task, bool* done) {
    co_await std::move(task);
    *done = true;
}

using testing::kOpeningFrames;

class TipsPopupTest : public ::testing::Test {
protected:
    TipsPopupTest() { RegisterGameComponents(engine::ComponentRegistry::Global()); }

    // Throws when the handle is null, since a gtest ASSERT needs a function returning void and
    // this one returns a reference. That reference is good until the popup closes; tests that look
    // at it afterwards take a handle instead.
    UITipsPopup& Open(E_UITipsPopupType type, std::function<void()> action = {}) {
        engine::Handle<UITipsPopup> popup =
            RunToCompletion(host.host, UITipsPopup::Show(type, std::move(action)));
        host.Step(kOpeningFrames);
        UITipsPopup* opened = popup.Get();
        if (opened == nullptr) throw std::runtime_error("the tips popup did not open");
        return *opened;
    }

    engine::testing::TestHost host;
};

struct TipsCase {
    E_UITipsPopupType type;
    bool closeShown;
    const char* title;
    const char* text;
    const char* button;
    const char* picture;
};

TEST_F(TipsPopupTest, EachTypeShowsItsCloseButtonTitleTextButtonLabelAndPicture) {
    const TipsCase cases[] = {
        {E_UITipsPopupType::NetWork, true, "Connction Error",
         "Oops…seems like we have a\nconnection problems here.", "Retry", "tips_network"},
        {E_UITipsPopupType::Video, false, "Loading Video",
         "Oops…video is being loaded\nPlease try again later.", "OK", "tips_video"},
        {E_UITipsPopupType::OfferWall, false, "Loading…",
         "Opps…Special Gifts are being\nloaded. Please try again later.", "OK", "tips_offerwall"},
    };
    // The popups are opened one after another in the same host, so a setting left over from an
    // earlier type would show up as a mismatch in a later one.
    for (const TipsCase& expected : cases) {
        SCOPED_TRACE(expected.title);
        UITipsPopup& popup = Open(expected.type);
        EXPECT_EQ(popup.closeButton.Get()->Owner().ActiveSelf(), expected.closeShown);
        EXPECT_EQ(popup.titleText.Get()->GetText(), expected.title);
        EXPECT_EQ(popup.descText.Get()->GetText(), expected.text);
        EXPECT_EQ(engine::testing::TestHost::ReadText("Canvas_Popup/UITipsPopup/main/actionButton"),
                  expected.button);
        EXPECT_EQ(popup.titleImage.Get()->GetSprite()->name, expected.picture);
        // The popup is closed and given two frames to go away before the next type is shown. The
        // reference must not be used after this.
        popup.Close();
        host.Step(2);
    }
}

TEST_F(TipsPopupTest, TheOfferWallTypeUsesItsColoursButtonPictureAndANaturalSizePictureAtMinusForty) {
    UITipsPopup& popup = Open(E_UITipsPopupType::OfferWall);
    EXPECT_EQ(popup.titleText.Get()->Color(), popup.titleOfferWallTextColor);
    EXPECT_EQ(popup.actionText.Get()->Color(), popup.okButtonOfferWallTextColor);
    EXPECT_NE(popup.titleOfferWallTextColor,
              engine::Color::FromHex("#3B2E7E"));  // differs from the usual title
    // Compares the button's sprite with the popup's own offer-wall field, so the test does not
    // depend on the name of the picture.
    EXPECT_EQ(popup.actionButton.Get()->Owner().GetComponent<engine::Image>()->GetSprite(),
              popup.offerwallButtonSprite);

    engine::Image& picture = *popup.titleImage.Get();
    const engine::Sprite& sprite = *popup.offerwallSprite;
    // Natural size means the rectangle has exactly the width and height of the sprite's own rect,
    // whatever the template had set.
    EXPECT_FLOAT_EQ(picture.Transform().SizeDelta().x, sprite.rect.width);
    EXPECT_FLOAT_EQ(picture.Transform().SizeDelta().y, sprite.rect.height);
    EXPECT_FLOAT_EQ(picture.Transform().AnchoredPosition().y, -40);
    EXPECT_FLOAT_EQ(picture.Transform().AnchoredPosition().x, 0);
}

TEST_F(TipsPopupTest, TheActionButtonRunsTheActionWhileOpenAndThenCloses) {
    bool openDuringAction = false;
    int runs = 0;
    UITipsPopup& popup = Open(E_UITipsPopupType::Video, [&] {
        ++runs;
        // The lookup happens while the action runs, so it tells whether the popup is still in the
        // scene at that moment; checking after the click could not show the order.
        openDuringAction = engine::testing::TestHost::Find("Canvas_Popup/UITipsPopup") != nullptr;
    });
    // Taken while the popup is open, because the plain reference would dangle once the button has
    // closed it.
    engine::Handle<UITipsPopup> handle(popup);
    host.Click("Canvas_Popup/UITipsPopup/main/actionButton");
    host.Step(2);
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(openDuringAction);
    EXPECT_EQ(handle.Get(), nullptr);
}

TEST_F(TipsPopupTest, RetryWithoutAnActionOnlyClosesAndCompletesTheWaitForClose) {
    UITipsPopup& popup = Open(E_UITipsPopupType::NetWork);
    bool closed = false;
    // Declared after the flag and so destroyed before it, which matters because the spawned
    // coroutine writes to the flag.
    engine::TaskScope scope;
    engine::Spawn(scope, SetWhenDone(popup.WaitForClose(), &closed));
    // Rules out a wait that completes at once, which would make the final check pass without the
    // click.
    EXPECT_FALSE(closed);
    host.Click("Canvas_Popup/UITipsPopup/main/actionButton");
    host.RunUntil([&] { return closed; }, 10);
    EXPECT_TRUE(closed);
}

TEST_F(TipsPopupTest, TheCloseButtonClosesTheConnectionPopupWithoutRunningTheAction) {
    int runs = 0;
    engine::Handle<UITipsPopup> handle(Open(E_UITipsPopupType::NetWork, [&] { ++runs; }));
    host.Click("Canvas_Popup/UITipsPopup/main/closeButton");
    host.Step(2);
    EXPECT_EQ(handle.Get(), nullptr);
    // A zero count shows that closing this way skips the action, unlike the action button.
    EXPECT_EQ(runs, 0);
}

}  // namespace
}  // namespace tindra

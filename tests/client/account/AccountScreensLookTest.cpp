/*
 * Opens the feedback page, the rating popup and the account choice in a test host with the
 * software renderer, brings each into a known state and checks the drawn pixels. The fixture
 * registers the components and opens local storage before each test; a test then steps frames so
 * that its changes are drawn, saves a screenshot and samples colours. Checks compare channels or
 * two places with a margin instead of exact colours.
 */
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>

#include "client/account/UIFeedback.h"
#include "client/account/UIPlayerChoosePopup.h"
#include "client/account/UIRatePopup.h"
#include "client/core/startup/RegisterGameComponents.h"
#include "client/state/LocalStorage.h"
#include "client/ui/UIManager.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/ui/InputField.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestHost.h"

namespace tindra {
namespace {

using engine::testing::RunToCompletion;
using engine::testing::TestHost;

// Real pixels of the account screens, saved into $TINDRA_SCREENSHOT_DIR when set (else a temp folder).
class AccountScreensLookTest : public ::testing::Test {
protected:
    // The members are built before this body runs, so the folder handed to LocalStorage already
    // exists.
    AccountScreensLookTest() {
        RegisterGameComponents(engine::ComponentRegistry::Global());
        LocalStorage::Open(temp.Path());
    }
    // Runs before the members are destroyed, so storage is closed while its folder is still there.
    ~AccountScreensLookTest() override { LocalStorage::Close(); }

    // Creates the folder if needed. Without the environment variable the pictures go into the
    // fixture's temp folder.
    std::filesystem::path Shot(const std::string& name) {
        const char* dir = std::getenv("TINDRA_SCREENSHOT_DIR");
        std::filesystem::path folder = dir != nullptr ? std::filesystem::path(dir) : temp.Path();
        std::filesystem::create_directories(folder);
        return folder / name;
    }
    // The plain sum of the channels, from 0 to 765.
    static int Brightness(engine::Rgba8 pixel) { return pixel.r + pixel.g + pixel.b; }

    engine::testing::TempFolder temp;
    TestHost host{{.width = 720, .height = 1280, .renderer = engine::RendererKind::Software}};
};

TEST_F(AccountScreensLookTest, TheFeedbackPageAtItsLimitShowsTheCountInRed) {
    engine::Handle<UIFeedback> page = RunToCompletion(host.host, UIManager::OpenUIAsync<UIFeedback>());
    std::string text;
    // The sentence has 48 characters, so 21 copies make 1008 and the cut below leaves exactly
    // 1000, the limit itself.
    for (int i = 0; text.size() < 1000; ++i) text += "The spin wheel is my favourite part of the day. ";
    page.Require().TxtInput.Get()->SetText(text.substr(0, 1000));
    host.Step(5);
    ASSERT_TRUE(host.Screenshot(Shot("feedback-limit.png")));
    EXPECT_EQ(TestHost::ReadText("Canvas_Window/UIFeedback/content/input/LblLimitCount"), "1000/1000");
    const engine::Vector2 hint =
        host.ScreenCenter(TestHost::Require("Canvas_Window/UIFeedback/content/input/LblLimitCount"));
    int redPixels = 0;
    // Samples a grid 240 by 24 pixels around the label's centre, 81 by 9 points, because thin
    // digits cover only a few of them.
    for (float dx = -120; dx <= 120; dx += 3)
        for (float dy = -12; dy <= 12; dy += 3) {
            engine::Rgba8 pixel = host.PixelAt(hint + engine::Vector2{dx, dy});
            // Red must lead both other channels by more than 100, which rules out white, grey and
            // black pixels.
            redPixels += pixel.r > pixel.g + 100 && pixel.r > pixel.b + 100 ? 1 : 0;
        }
    EXPECT_GT(redPixels, 5) << "the count drawn in red from the limit on";
    engine::Rgba8 submit =
        host.PixelAt(host.ScreenCenter(TestHost::Require("Canvas_Window/UIFeedback/content/BtnSubmit")) +
                     engine::Vector2{-150, 0});
    EXPECT_GT(submit.g, submit.r + 40) << "the green submit button";
}

TEST_F(AccountScreensLookTest, TheRatePopupShowsTheChosenStarsLitAndTheRestDimmed) {
    engine::Handle<UIRatePopup> popup = RunToCompletion(host.host, UIRatePopup::ShowRate());
    host.Step(45);
    host.Click("Canvas_Popup/UIRatePopup/main/stars/star4");
    host.Step(5);
    ASSERT_TRUE(host.Screenshot(Shot("rate-popup.png")));
    // Checks the stored choice apart from the pixels, so a failure tells whether the click or the
    // drawing went wrong.
    EXPECT_EQ(popup.Require().rate, 4);
    const engine::GameObject& lit = TestHost::Require("Canvas_Popup/UIRatePopup/main/stars/star4");
    const engine::GameObject& dim = TestHost::Require("Canvas_Popup/UIRatePopup/main/stars/star5");
    engine::Rgba8 on = host.PixelAt(host.ScreenCenter(lit));
    engine::Rgba8 off = host.PixelAt(host.ScreenCenter(dim));
    // Red minus blue measures how golden a pixel is; grey gives about 0. If star 4 gives 200, star
    // 5 has to stay below 140.
    EXPECT_GT(on.r - on.b, off.r - off.b + 60) << "star 4 lit gold, star 5 faded";
}

TEST_F(AccountScreensLookTest, TheAccountChoiceShowsBothAccountsWithTheSelectedOneHighlighted) {
    engine::Handle<UIPlayerChoosePopup> popup =
        RunToCompletion(host.host, UIManager::OpenUIAsync<UIPlayerChoosePopup>());
    LoginProtocol::BindAccountResponse accounts;
    // The two accounts get different names and balances, so the screenshot shows which is which.
    accounts.bind_info = {"Ann Facebook", "0", 12345, 1.5f};
    accounts.guess_info = {"Tindra_123456", "0", 320, 0.25f};
    popup.Require().Init(accounts, "fb-1");
    host.Step(45);
    ASSERT_TRUE(host.Screenshot(Shot("fb-choose-account-balances.png")));
    const engine::GameObject& fb =
        TestHost::Require("Canvas_Popup/UIPlayerChoosePopup/main/toggles/fbToggle");
    const engine::GameObject& guest =
        TestHost::Require("Canvas_Popup/UIPlayerChoosePopup/main/toggles/guestToggle");
    // Both samples lie 110 pixels left of their toggle's centre, so the same spot of each panel is
    // compared.
    engine::Vector2 fbCorner = host.ScreenCenter(fb) + engine::Vector2{-110, 0};
    engine::Vector2 guestCorner = host.ScreenCenter(guest) + engine::Vector2{-110, 0};
    // The margin of 150 is 50 per channel on average: if the selected panel sums to 300, the other
    // must be above 450.
    EXPECT_LT(Brightness(host.PixelAt(fbCorner)) + 150, Brightness(host.PixelAt(guestCorner)))
        << "the selected account sits on the violet panel, the other on a light one";
}

}  // namespace
}  // namespace tindra

/*
 * Renders the tips, toast and alert popups at a fixed size and saves one picture for each
 * parameter. The fixture builds a coloured backdrop first; the test then opens the popup chosen by
 * its parameter, lets the animation finish, saves the screenshot and compares a pixel inside the
 * panel with one near the corner. The parameter list at the end supplies the file names, from
 * which the test names are also derived. The checks are coarse: they catch a missing popup or an
 * empty picture, not a wrong layout.
 */
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <optional>
#include <string>

#include "client/core/startup/RegisterGameComponents.h"
#include "client/ui/UITipsPopup.h"
#include "client/ui/UIToastPopup.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestHost.h"

namespace tindra {
namespace {

using engine::testing::RunToCompletion;
using engine::testing::TestHost;

// A new value needs a case in the test's switch, to open its popup, and an entry in the parameter
// list, to be run at all.
enum class Shot {
    TipsNetwork,
    TipsVideo,
    TipsOfferWall,
    Toast,
    ToastThreeLines,
    Alert,
    AlertLong,
    AlertNoTitle,
    CountdownAlert
};

// Long enough to fill many lines, so the alert is pictured with a message much larger than its
// usual one or two lines.
constexpr const char* kLongMessage =
    "Your PayPal request was received and is waiting for review. Requests are usually paid within 3 "
    "working days; at busy times it can take up to a week. You will find the state of every request "
    "under Records in the mall, and we send a message when the money is on its way. Keep playing in "
    "the meantime: every scratch card, spin and raffle ticket still counts towards your next cash out, "
    "and daily check-ins add a bonus on top. If a request is refused, the cash goes back to your "
    "balance at once and the reason is shown in Records. Thank you for playing!";

// The file name serves twice, as the output name and as the source of the test's name. It must
// therefore be unique, and its part before the first dot may hold letters, digits, underscores and
// hyphens.
struct ShotCase {
    Shot shot;
    const char* file;
};

/// Renders each popup over a stand-in game screen with the software renderer and saves it as a PNG:
/// into $TINDRA_SCREENSHOT_DIR when set (docs/screenshots), otherwise into a temp folder.
class TipsScreenshotTest : public ::testing::TestWithParam<ShotCase> {
protected:
    TipsScreenshotTest() {
        RegisterGameComponents(engine::ComponentRegistry::Global());
        engine::GameObject& backdrop = host.CreateCanvas("Backdrop", -1).Owner();
        engine::GameObject& screen = backdrop.CreateChild("screen");
        // Anchors at opposite corners with a zero size delta stretch the screen over the whole
        // canvas, so the fill colour reaches the corner where the test reads its reference pixel.
        screen.Transform().SetAnchorMin({0, 0});
        screen.Transform().SetAnchorMax({1, 1});
        screen.Transform().SetSizeDelta({0, 0});
        auto& fill = screen.AddComponent<engine::Image>();
        fill.SetSprite(engine::Resources::LoadSprite("Textures/_Atlas/UI/white"));
        // FromHex gives an optional that is dereferenced unchecked, so the literal has to be a
        // valid colour.
        fill.SetColor(*engine::Color::FromHex("#6C4FE0"));
        engine::GameObject& badge = screen.CreateChild("badge");
        badge.Transform().SetSizeDelta({420, 420});
        badge.Transform().SetAnchoredPosition({0, 300});
        badge.AddComponent<engine::Image>().SetSprite(
            engine::Resources::LoadSprite("Textures/_Atlas/UI/rays"));
    }

    // Creates the folder if needed, so the variable may name one that does not exist yet. With the
    // variable set to "shots", "toast.png" becomes shots/toast.png.
    std::filesystem::path Output(const char* file) {
        const char* dir = std::getenv("TINDRA_SCREENSHOT_DIR");
        std::filesystem::path folder = dir != nullptr ? std::filesystem::path(dir) : m_Temp.Path();
        std::filesystem::create_directories(folder);
        return folder / file;
    }

    engine::testing::TempFolder m_Temp;
    // The pixel positions in the test are written for this size: 360 is half the width and 640
    // half the height.
    TestHost host{{.width = 720, .height = 1280, .renderer = engine::RendererKind::Software}};
};

TEST_P(TipsScreenshotTest, ThePopupRendersOverTheGameWithItsPanelAndSavesAPicture) {
    const ShotCase& shot = GetParam();
    switch (shot.shot) {
        case Shot::TipsNetwork:
            (void)RunToCompletion(host.host, UITipsPopup::Show(E_UITipsPopupType::NetWork));
            break;
        case Shot::TipsVideo:
            (void)RunToCompletion(host.host, UITipsPopup::Show(E_UITipsPopupType::Video));
            break;
        case Shot::TipsOfferWall:
            (void)RunToCompletion(host.host, UITipsPopup::Show(E_UITipsPopupType::OfferWall));
            break;
        case Shot::Toast:
            // Show gives nothing to wait for here, unlike the other calls; the toast opens during
            // the frames stepped after the switch.
            UIToastPopup::Show("Reward code copied to the clipboard");
            break;
        case Shot::ToastThreeLines:
            UIToastPopup::Show(
                "Your reward code was copied. Paste it on the store's redeem "
                "page within 24 hours to claim your gift card.");
            break;
        case Shot::Alert:
            (void)RunToCompletion(
                host.host,
                UIToastPopup::AlertShow(std::string("Cash Out"),
                                        std::string("Your PayPal request was received.\nIt is usually "
                                                    "paid within 3 working days."),
                                        "Got it", {}));
            break;
        case Shot::AlertLong:
            (void)RunToCompletion(
                host.host,
                UIToastPopup::AlertShow(std::string("Cash Out"), std::string(kLongMessage), "Got it", {}));
            break;
        case Shot::AlertNoTitle:
            (void)RunToCompletion(
                host.host, UIToastPopup::AlertShow(
                               std::nullopt, std::string("Your feedback was sent. Thank you!"), "OK", {}));
            break;
        // The callback returns a constant 125, so the clock stands at 02:05 and the picture does
        // not depend on how many frames have passed.
        case Shot::CountdownAlert:
            (void)RunToCompletion(host.host,
                                  UIToastPopup::AlertShow(
                                      std::string("No Cards Left"), "OK", [] { return 125; }, "{0:D2}:{1:D2}",
                                      std::string("New scratch cards arrive in")));
            break;
    }
    // At 1/60 s a frame this is 0.75 s, beyond the 0.6 s animation yet well inside the two seconds
    // a toast stays open.
    host.Step(45);  // past the opening animation
    const std::filesystem::path path = Output(shot.file);
    ASSERT_TRUE(host.Screenshot(path));
    // A successful return is not taken as enough: the file must also exist, or file_size throws,
    // and hold more than 1000 bytes.
    EXPECT_GT(std::filesystem::file_size(path), 1000u);
    // The popup's panel (or the toast's dark pill) covers the screen centre row it sits on, not the backdrop.
    const bool toast = shot.shot == Shot::Toast || shot.shot == Shot::ToastThreeLines;
    // Samples toasts at 640 - 260 = 380 and the other popups at 640 - 60 = 580, because the pill
    // and the panels sit at different heights.
    const float y = toast ? 640 - 260 : 640 - 60;
    engine::Rgba8 pixel = host.PixelAt({360, y});
    // The reference comes from the same frame as the panel's pixel, so any dimming laid over the
    // backdrop is already included in it.
    engine::Rgba8 backdrop = host.PixelAt({30, 30});
    EXPECT_NE(pixel, backdrop);
}

// Without this list the parameterised test has no cases to run.
INSTANTIATE_TEST_SUITE_P(Popups, TipsScreenshotTest,
                         ::testing::Values(ShotCase{Shot::TipsNetwork, "tips-network.png"},
                                           ShotCase{Shot::TipsVideo, "tips-video.png"},
                                           ShotCase{Shot::TipsOfferWall, "tips-offerwall.png"},
                                           ShotCase{Shot::Toast, "toast.png"},
                                           ShotCase{Shot::ToastThreeLines, "toast-three-lines.png"},
                                           ShotCase{Shot::Alert, "alert.png"},
                                           ShotCase{Shot::AlertLong, "alert-long.png"},
                                           ShotCase{Shot::AlertNoTitle, "alert-no-title.png"},
                                           ShotCase{Shot::CountdownAlert, "countdown-alert.png"}),
                         [](const ::testing::TestParamInfo<ShotCase>& info) {
                             // Turns the file name into a test name, which gtest allows to hold
                             // only letters, digits and underscores: "tips-network.png" is cut at
                             // the dot to "tips-network" and loses its hyphen to become
                             // "tipsnetwork".
                             std::string name = info.param.file;
                             name = name.substr(0, name.find('.'));
                             std::erase(name, '-');
                             return name;
                         });

}  // namespace
}  // namespace tindra

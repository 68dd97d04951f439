/*
 * Walks the main shell through four states under the software renderer and saves a picture of
 * each: the main page, its spin tab, the side bar and the delete question. The steps build on one
 * another, as every click acts on what the one before left on screen.
 */
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>

#include "client/state/PlayerData.h"
#include "tests/client/ui/main/MainShellFixture.h"

namespace tindra::testing {
namespace {

using engine::testing::TestHost;

/// Real pixels of the main shell: into $TINDRA_SCREENSHOT_DIR when set (docs/screenshots), else a temp
/// folder.
class MainShellScreenshotTest : public MainShellTest {
protected:
    MainShellScreenshotTest() : MainShellTest(engine::RendererKind::Software) {
        PlayerData& player = PlayerData::Instance();
        player.ViewCash() = 12.5f;
        player.ViewCoin() = 48200;
        player.Name() = "Lucky Player";
        player.IsOrganicPlayer() = false;
        player.Avatar() = "3";
    }

    void Save(const char* file) {
        const char* dir = std::getenv("TINDRA_SCREENSHOT_DIR");
        const std::filesystem::path folder = dir != nullptr ? std::filesystem::path(dir) : m_Folder.Path();
        std::filesystem::create_directories(folder);
        ASSERT_TRUE(host.Screenshot(folder / file));
        // A picture of 1000 bytes or less fails, so a file that was created but hardly filled does
        // not count.
        EXPECT_GT(std::filesystem::file_size(folder / file), 1000u);
    }
};

TEST_F(MainShellScreenshotTest, TheMainPageItsSpinTabTheSideBarAndTheDeleteQuestionRender) {
    OpenStarted();
    host.Step(10);
    Save("main-page.png");
    // Read before the tab changes: the same point must have another colour afterwards, which a
    // page that stayed put would not give.
    const engine::Rgba8 scratchCentre = host.PixelAt({360, 620});

    host.Click(TestHost::Require("Canvas_Default/UIMainPage/bottomBar/toggles/toggleSpin"));
    host.Step(5);
    Save("main-tab-spin.png");
    EXPECT_NE(host.PixelAt({360, 620}), scratchCentre) << "the spin tab moved into view";

    host.Click(TestHost::Require("Canvas_Default/UIMainPage/topbar/buttonSidebar"));
    host.Step(40);
    Save("sidebar.png");

    host.Click(TestHost::Require("Canvas_Window/UISideBar/rectSidebar/list/buttonDeleteData"));
    host.Step(45);
    Save("delete-data-confirm.png");
}

}  // namespace
}  // namespace tindra::testing

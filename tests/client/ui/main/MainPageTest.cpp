/*
 * Checks how the main page switches tabs, on the page built from its real template. A switch,
 * whether by code or by a touch on the bottom bar, has to agree in four places: the current page,
 * the toggles, the scroll position and the tab change event. The fixture subscribes to that event
 * before the page opens, so the change raised at startup is recorded too, and a test that wants
 * only later ones clears the list first.
 */
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "client/core/GameConsts.h"
#include "client/core/GlobalEvents.h"
#include "client/state/PlayerData.h"
#include "client/ui/UIToastPopup.h"
#include "client/ui/main/UISideBar.h"
#include "engine/assets/Resources.h"
#include "engine/platform/OpenUrl.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tests/client/ui/main/MainShellFixture.h"
#include "tests/support/LogCapture.h"

namespace tindra::testing {
namespace {

using engine::testing::TestHost;

// Object path of the bottom bar's toggles. It ends in a slash, so a toggle's name can be appended
// directly.
constexpr const char* kToggles = "Canvas_Default/UIMainPage/bottomBar/toggles/";

class MainPageTest : public MainShellTest {
protected:
    MainPageTest() {
        m_Changes =
            GlobalEvents::OnMainUIChanged.Subscribe([this](E_MainUI type) { changes.push_back(type); });
    }
    // The pages lie side by side, each 720 wide like the host's screen, so the content sits at
    // -720 times the index of the page in view: 0 for the first, -720 for the second.
    float ContentX() { return Page().centerScroll.Get()->Content()->Transform().AnchoredPosition().x; }

    std::vector<E_MainUI> changes;
    // Declared after `changes`, which its callback writes to, so it is destroyed before that list.
    engine::Subscription m_Changes;
};

TEST_F(MainPageTest, SwitchToIsIgnoredWhileNotInteractableAndSwitchesLikeTheToggleOtherwise) {
    UIMainPage& page = OpenStarted();
    ASSERT_EQ(page.CurrentPage(), page.Page(E_MainUI::UIScratcher));
    EXPECT_FALSE(TestHost::Require("Canvas_Default/UIMainPage/CoverLayer").ActiveInHierarchy());

    page.SetInteractable(false);  // a game screen holds the page
    EXPECT_TRUE(TestHost::Require("Canvas_Default/UIMainPage/CoverLayer").ActiveInHierarchy());
    // Drops the change raised at startup, so the list must stay empty while the page is held.
    changes.clear();
    // Both ways of switching are tried while the page is held: the call must be ignored by the
    // page itself, and the touch must be stopped by the cover.
    page.SwitchTo(E_MainUI::UISpin);
    host.Click(std::string(kToggles) + "toggleLotto");  // the cover swallows the touch
    host.Step();
    EXPECT_EQ(page.CurrentPage(), page.Page(E_MainUI::UIScratcher));
    EXPECT_FALSE(ToggleOf(E_MainUI::UISpin).IsOn());
    EXPECT_TRUE(changes.empty());
    EXPECT_FLOAT_EQ(ContentX(), 0.0f);

    page.SetInteractable(true);
    page.SwitchTo(E_MainUI::UIRaffle);
    EXPECT_EQ(page.CurrentPage(), page.Page(E_MainUI::UIRaffle));
    EXPECT_TRUE(page.Page(E_MainUI::UIRaffle)->IsCurrentPage);
    EXPECT_FALSE(page.Page(E_MainUI::UIScratcher)->IsCurrentPage);
    EXPECT_EQ(changes, std::vector<E_MainUI>{E_MainUI::UIRaffle});
    EXPECT_FLOAT_EQ(ContentX(), -3.0f * 720.0f) << "the raffle page, fourth of five, is in view";
}

TEST_F(MainPageTest, WithTheFirstToggleOnOrOffTheFirstPageIsEnteredOnceWithOneTabChange) {
    for (bool firstOn : {true, false}) {
        SCOPED_TRACE(firstOn ? "first toggle on" : "first toggle off");
        UIMainPage& page = Open();
        // This runs after the open but before the page's first frame, so startup meets a bar with
        // no tab selected and has to select the first one itself.
        if (!firstOn) ToggleOf(E_MainUI::UIScratcher).Group()->SetAllTogglesOff(false);
        ASSERT_EQ(ToggleOf(E_MainUI::UIScratcher).IsOn(), firstOn);
        changes.clear();
        ASSERT_TRUE(host.RunUntil([&] { return page.Interactable(); }, 300));
        // Extra frames after the start would bring out a second, late entry into the first page.
        host.Step(3);
        EXPECT_EQ(changes, std::vector<E_MainUI>{E_MainUI::UIScratcher});
        EXPECT_TRUE(ToggleOf(E_MainUI::UIScratcher).IsOn());
        EXPECT_EQ(page.CurrentPage(), page.Page(E_MainUI::UIScratcher));
        EXPECT_TRUE(page.Page(E_MainUI::UIScratcher)->IsCurrentPage);
        // The page is closed and given two frames to go, so the second pass opens a new one
        // instead of meeting the first.
        page.Close();
        host.Step(2);
    }
}

TEST_F(MainPageTest, TheBottomTogglesSwitchTabsAndShowTheirLook) {
    UIMainPage& page = OpenStarted();
    const std::string title = std::string(kToggles) + "toggleSpin/title";
    EXPECT_EQ(TestHost::Require(title).GetComponent<engine::Text>()->FontSize(), 18);
    EXPECT_FALSE(TestHost::Require(std::string(kToggles) + "toggleSpin/selectedIcon").ActiveInHierarchy());

    // Selecting a tab raises its title from size 18 to 20 and swaps its icons, and the tab that
    // was left must return to 18.
    host.Click(std::string(kToggles) + "toggleSpin");
    EXPECT_EQ(page.CurrentPage(), page.Page(E_MainUI::UISpin));
    EXPECT_FLOAT_EQ(ContentX(), -720.0f);
    EXPECT_EQ(TestHost::Require(title).GetComponent<engine::Text>()->FontSize(), 20);
    EXPECT_TRUE(TestHost::Require(std::string(kToggles) + "toggleSpin/selectedIcon").ActiveInHierarchy());
    EXPECT_FALSE(TestHost::Require(std::string(kToggles) + "toggleSpin/unselectedIcon").ActiveInHierarchy());
    EXPECT_FALSE(ToggleOf(E_MainUI::UIScratcher).IsOn());
    EXPECT_EQ(TestHost::Require(std::string(kToggles) + "toggleScratcher/title")
                  .GetComponent<engine::Text>()
                  ->FontSize(),
              18);

    host.Click(std::string(kToggles) + "toggleGifts");
    EXPECT_EQ(page.CurrentPage(), page.Page(E_MainUI::UIGifts));
    EXPECT_FLOAT_EQ(ContentX(), -4.0f * 720.0f);
    // The list is not cleared in this test, so it begins with the startup change and then holds
    // one entry for each click.
    EXPECT_EQ(changes, (std::vector<E_MainUI>{E_MainUI::UIScratcher, E_MainUI::UISpin, E_MainUI::UIGifts}));
}

TEST_F(MainPageTest, AMissingTabTemplateIsLoggedWithItsTypeAndTheOtherTabsStillSwitch) {
    // A copy of the resources without the lotto tab.
    const std::filesystem::path realRoot = engine::Resources::Root();
    // The copy goes into the test's own temp folder, so removing the template leaves the real
    // resources untouched.
    const std::filesystem::path copy = m_Folder / "Resources";
    std::filesystem::copy(realRoot, copy, std::filesystem::copy_options::recursive);
    std::filesystem::remove(copy / "Prefabs/UI/UILotto.json");
    engine::Resources::SetRoot(copy);
    // A template loaded by an earlier test could still be cached, and the missing file would then
    // go unnoticed.
    engine::Resources::ClearCache();
    engine::testing::LogCapture log;

    UIMainPage& page = OpenStarted();
    // The root is shared by the whole process, so it is put back as soon as the page has loaded
    // its tabs.
    engine::Resources::SetRoot(realRoot);
    // The message must name the tab with its enum number, and must be logged once only.
    EXPECT_EQ(log.Count(engine::LogType::Error, "UILotto (2)"), 1);
    EXPECT_EQ(page.Page(E_MainUI::UILotto), nullptr);
    ASSERT_NE(page.Page(E_MainUI::UIGifts), nullptr);

    host.Click(std::string(kToggles) + "toggleRaffle");
    EXPECT_EQ(page.CurrentPage(), page.Page(E_MainUI::UIRaffle));
    const float raffleX = ContentX();
    // Four pages were laid out: the raffle page is the third of them.
    EXPECT_FLOAT_EQ(raffleX, -2.0f * 720.0f);
    // This toggle has no page behind it: it turns on, while the current page and the scroll
    // position stay with the raffle.
    host.Click(std::string(kToggles) + "toggleLotto");
    EXPECT_EQ(page.CurrentPage(), page.Page(E_MainUI::UIRaffle)) << "only the bottom bar changes";
    EXPECT_FLOAT_EQ(ContentX(), raffleX);
    EXPECT_TRUE(ToggleOf(E_MainUI::UILotto).IsOn());
    // A tab that has a page must still work after the one without, so the failed switch may not
    // leave the bar stuck.
    host.Click(std::string(kToggles) + "toggleGifts");
    EXPECT_EQ(page.CurrentPage(), page.Page(E_MainUI::UIGifts));
}

}  // namespace
}  // namespace tindra::testing

/*
 * Drives the side bar, the top bar balances and the banner of the main page by clicks, keys and
 * counted frames, with the mall's server address set to one that refuses connections. The fixture
 * prepares the server manager, and each test then sets the player's state, opens the main page
 * and, where needed, the side bar on top of it. Player and storage values are shared through
 * singletons and static calls, so they are set before the page that is to show them opens. Timings
 * are checked by stepping to a frame inside or past an animation.
 */
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "client/core/GameConsts.h"
#include "client/mall/UIMallProductList.h"
#include "client/mall/UISideBarMall.h"
#include "client/net/ServerManager.h"
#include "client/state/LocalStorage.h"
#include "client/state/PlayerData.h"
#include "client/ui/UITipsPopup.h"
#include "client/ui/main/MainPageBanner.h"
#include "client/ui/main/UISideBar.h"
#include "engine/platform/OpenUrl.h"
#include "engine/ui/Image.h"
#include "tests/client/ui/main/MainShellFixture.h"
#include "tests/support/LogCapture.h"

namespace tindra::testing {
namespace {

using engine::testing::TestHost;

constexpr const char* kSideBar = "Canvas_Window/UISideBar";
constexpr const char* kList = "Canvas_Window/UISideBar/rectSidebar/list/";

class SideBarTest : public MainShellTest {
protected:
    SideBarTest() {
        // Refused at once: the mall pages' requests fail, which is all these tests need of them.
        engine::testing::RunToCompletion(host.host, ServerManager::Initialize("http://127.0.0.1:1/v1/now"));
    }
    // Leaves no mall page or tips popup over the main page, so the next click reaches its target.
    // The first frames give the refused requests time to raise their tips. Either page may be
    // absent, and the tips are closed one by one until FindUI returns null, with frames between so
    // that a closed popup can go before the next search.
    void CloseMallPages() {
        host.Step(3);
        if (auto* page = UIManager::FindUI<UISideBarMall>()) page->Close();
        if (auto* page = UIManager::FindUI<UIMallProductList>()) page->Close();
        while (auto* tips = UIManager::FindUI<UITipsPopup>()) {
            tips->Close();
            host.Step(2);
        }
        host.Step(3);
    }
    // Needs the main page open with nothing covering its top bar. The 30 frames are 0.5 s at 60
    // frames a second. The reference is good only while the side bar stays open.
    UISideBar& OpenSideBar() {
        host.Click("Canvas_Default/UIMainPage/topbar/buttonSidebar");
        host.Step(30);  // past the 0.4 s opening
        return *TestHost::Require(kSideBar).GetComponent<UISideBar>();
    }
};

TEST_F(SideBarTest, OrganicPlayersGetNoRedeemEntriesAndTopBarBalancesThatDoNothing) {
    // One row for each kind of player: an organic one sees no redeem entry and logs no redeem
    // event, the other sees all three entries and logs the event exactly once.
    const struct {
        bool organic;
        bool redeemShown;
        int redeemEvents;
    } cases[] = {{true, false, 0}, {false, true, 1}};
    for (const auto& row : cases) {
        SCOPED_TRACE(row.organic ? "organic" : "not organic");
        PlayerData::Instance().IsOrganicPlayer() = row.organic;
        // Starts before the page opens, to catch an event logged during the opening, and anew for
        // each row, so the count of 1 does not include the row before.
        engine::testing::LogCapture log;
        UIMainPage& page = OpenStarted();
        EXPECT_EQ(log.Count(engine::LogType::Log, "af_af_isRedeemUser:{\"isRedeemUser\":1}"),
                  row.redeemEvents);

        // The balances open the cash-out entry and the catalogue, for players of the mall only.
        host.Click("Canvas_Default/UIMainPage/topbar/cashButton");
        host.Step(5);
        EXPECT_EQ(UIManager::FindUI<UISideBarMall>() != nullptr, !row.organic);
        CloseMallPages();
        host.Click("Canvas_Default/UIMainPage/topbar/coinButton");
        host.Step(5);
        EXPECT_EQ(UIManager::FindUI<UIMallProductList>() != nullptr, !row.organic);
        CloseMallPages();

        OpenSideBar();
        for (const char* entry : {"buttonRedeemRewards", "buttonRedeemCash", "buttonMyRedeem"})
            EXPECT_EQ(TestHost::Require(std::string(kList) + entry).ActiveSelf(), row.redeemShown) << entry;
        // The side bar has to be closed in both rows before the page is. With redeem entries
        // shown, the entry itself does it on the way to the mall; without them the close button is
        // used.
        if (row.redeemShown) {
            host.Click(std::string(kList) + "buttonRedeemCash");
            host.Step(40);
            EXPECT_EQ(TestHost::Find(kSideBar), nullptr) << "a redeem entry closes the side bar";
            EXPECT_NE(UIManager::FindUI<UISideBarMall>(), nullptr);
            CloseMallPages();
        } else {
            host.Click(std::string(kSideBar) + "/rectSidebar/header/buttonClose");
            host.Step(40);
            EXPECT_EQ(TestHost::Find(kSideBar), nullptr);
        }
        // The next row needs a page opened under its own organic flag, so this one is closed and
        // given 300 frames, 5 s, to finish.
        page.Close();
        host.Step(300);
    }
}

TEST_F(SideBarTest, ShowsTheNameHidesTheLoginWithAFacebookIdAndOpensThePolicyPages) {
    Settings settings;
    settings.termsOfUseUrl = "http://127.0.0.1:9/web/term.html";
    settings.privacyPolicyUrl = "http://127.0.0.1:9/web/privacy.html";
    GameConsts::Use(settings);
    std::vector<std::string> opened;
    engine::SetUrlLauncher([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    PlayerData::Instance().Name() = "Ada";
    PlayerData::SetFaceBookId("1234");
    OpenStarted();
    OpenSideBar();
    EXPECT_EQ(TestHost::ReadText(std::string(kSideBar) + "/rectSidebar/header/textName"), "Ada");
    EXPECT_EQ(TestHost::ReadText(std::string(kSideBar) + "/rectSidebar/footer/textName1"), "Ada");
    // The name changes while the side bar is open, and the header must follow without being opened
    // again.
    PlayerData::Instance().Name() = "Ada L.";
    EXPECT_EQ(TestHost::ReadText(std::string(kSideBar) + "/rectSidebar/header/textName"), "Ada L.");
    EXPECT_EQ(TestHost::ReadText(std::string(kSideBar) + "/rectSidebar/footer/textVersion").substr(0, 1),
              "v");
    EXPECT_FALSE(TestHost::Require(std::string(kList) + "goFBLogin").ActiveSelf());

    host.Click(std::string(kList) + "buttonTermsOfUse");
    host.Step(40);  // past the click guard
    host.Click(std::string(kList) + "buttonPrivacyPolicy");
    EXPECT_EQ(opened, (std::vector<std::string>{settings.termsOfUseUrl, settings.privacyPolicyUrl}));
    // The launcher holds a reference to the local list of opened addresses, so it is taken out
    // before that list goes.
    engine::SetUrlLauncher({});
}

TEST_F(SideBarTest, TheSpinEntrySwitchesTheTabAndTheBackKeyClosesOnlyAfterTheSlideAndTheFade) {
    UIMainPage& page = OpenStarted();
    UISideBar& bar = OpenSideBar();
    engine::GameObject& panel = *bar.rectSidebar.Get();
    // Fully open, the panel stands at an x equal to its own width; hidden, it stands at 0, as the
    // check after the back key shows.
    EXPECT_FLOAT_EQ(panel.Transform().AnchoredPosition().x, panel.Transform().SizeDelta().x) << "slid in";
    const float shownAlpha = bar.blackBG.Get()->Alpha();
    EXPECT_GT(shownAlpha, 0.5f);

    host.PressKey(engine::KeyEvent::Key::Back);
    host.Step(14);  // 0.25 s: the 0.2 s slide is over, the 0.4 s fade is not
    ASSERT_NE(TestHost::Find(kSideBar), nullptr);
    EXPECT_FLOAT_EQ(panel.Transform().AnchoredPosition().x, 0.0f);
    EXPECT_GT(bar.blackBG.Get()->Alpha(), 0.0f);
    EXPECT_LT(bar.blackBG.Get()->Alpha(), shownAlpha);
    // These frames bring the total to 28, past the 24 that a 0.4 s fade takes at 60 frames a
    // second, and only then may the side bar be gone.
    host.Step(14);
    EXPECT_EQ(TestHost::Find(kSideBar), nullptr);

    OpenSideBar();
    host.Click(std::string(kList) + "buttonSpin");
    // No frame is stepped after the click: the tab switches at once, while the side bar still
    // needs its closing time.
    EXPECT_EQ(page.CurrentPage(), page.Page(E_MainUI::UISpin));
    EXPECT_TRUE(ToggleOf(E_MainUI::UISpin).IsOn());
    host.Step(40);
    EXPECT_EQ(TestHost::Find(kSideBar), nullptr);
}

TEST_F(SideBarTest, TheBannerRotatesWithoutAFacebookIdAndStandsStillWithOne) {
    for (bool hasId : {false, true}) {
        SCOPED_TRACE(hasId ? "with a Facebook id" : "without");
        // Stored before the page opens, so the banner is built with or without its login panel.
        // Each pass writes it, the empty string included, and so depends on nothing the other pass
        // stored.
        LocalStorage::SetFaceBookId(hasId ? "1234" : "");
        UIMainPage& page = OpenStarted();
        auto& banner = *TestHost::Require("Canvas_Default/UIMainPage/banner").GetComponent<MainPageBanner>();
        engine::GameObject& content = *banner.bannerContent.Get();
        EXPECT_EQ(banner.bannerLogin.Get()->ActiveSelf(), !hasId);
        EXPECT_EQ(content.Child(0).Name(), "bannerLogin");

        // 330 frames in all: 300 for a stay of 5 s and 30 to land inside the slide. The offset
        // must then lie between -100 and one full panel step, while a banner that stands still is
        // at 0.
        host.Step(5 * 60 + 30);  // the stay and half the slide
        const float midSlide = content.Transform().AnchoredPosition().x;
        if (hasId) {
            EXPECT_FLOAT_EQ(midSlide, 0.0f);
        } else {
            EXPECT_LT(midSlide, -100.0f);
            EXPECT_GT(midSlide, -MainPageBanner::kPanelStep);
        }
        host.Step(40);  // the slide is over
        // A finished slide does not leave the content shifted by a panel: the offset returns to 0
        // and the children change order instead, so the slogan is now first.
        EXPECT_FLOAT_EQ(content.Transform().AnchoredPosition().x, 0.0f);
        EXPECT_EQ(content.Child(0).Name(), hasId ? "bannerLogin" : "bannerSlogan");
        page.Close();
        host.Step(2);
    }
}

}  // namespace
}  // namespace tindra::testing

#include <gtest/gtest.h>
#include <regex>
#include <string>

#include "client/net/ServerManager.h"
#include "client/rewards/LuckyBonus.h"
#include "client/scratch/ScratcherData.h"
#include "client/scratch/ScratcherMask.h"
#include "client/scratch/ScratcherMaskController.h"
#include "client/scratch/ScratcherRV.h"
#include "client/scratch/UIScratcher.h"
#include "client/sdk/AdsButton.h"
#include "client/state/GameConfig.h"
#include "client/state/LocalStorage.h"
#include "client/state/ScratcherConfig.h"
#include "client/ui/main/UIMainPage.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Text.h"
#include "tests/e2e/support/GameClient.h"
#include "tests/e2e/support/ServerProcess.h"
#include "tests/e2e/support/TestClock.h"

namespace tindra::e2e {
namespace {

constexpr const char* kRewardPopupPath = "Canvas_Popup/UIRewardPopup";
constexpr const char* kAdClose = "Canvas_Top/UISimulatedAd/closeButton";

bool Shown(const engine::Handle<engine::GameObject>& object) {
    return object.Get() != nullptr && object.Get()->ActiveInHierarchy();
}

/// Plays the scratch tab as a player would, card after card.
class ScratchPlayer {
public:
    ScratchPlayer(GameClient& client, UIScratcher& tab) : m_Client(client), m_Tab(tab) {}

    ScratcherMask* Cover() const {
        ScratcherMaskController* controller = m_Tab.maskController.Get();
        return controller ? controller->CurrentMask().Get() : nullptr;
    }
    bool CoverReady() const { return Cover() != nullptr && Cover()->component.isScratch; }
    ScratcherRV& Rv() const { return *m_Tab.rvComponent.Get(); }
    bool OutOfCards() const {
        return Shown(m_Tab.mask) && m_Tab.textRestoreCountdown.Get()->Owner().ActiveInHierarchy();
    }

    void CloseTutorials() {
        m_Client.Pump(30);  // a tutorial opens a moment after the card or the reward that brings it
        if (engine::GameObject* tutorial = GameClient::FindActive("Canvas_Popup/UITutorialScratch/bgImage")) {
            // Taken by a press held anywhere; high on the screen, so the card stays untouched.
            m_Client.Host().DragAcross(*tutorial, {0.5f, 0.97f}, {0.55f, 0.97f}, 3);
            m_Client.Pump(20);
        }
        PutAsideCheckIn();
        if (GameClient::FindActive("Canvas_Popup/UITutorialGold/main/buttonClose") != nullptr) {
            m_Client.Pump(kPopupOpeningFrames + 5);
            m_Client.Click("Canvas_Popup/UITutorialGold/main/buttonClose");
            m_Client.Pump(20);
        }
        PutAsideCheckIn();
    }

    // Watches the video the card panel offers, through the simulated ad.
    void WatchVideo(const engine::Handle<AdsButton>& button) {
        m_Client.Host().Click(button.Get()->Owner());
        ASSERT_TRUE(m_Client.PumpUntil([] { return GameClient::FindActive(kAdClose) != nullptr; }, 30));
        m_Client.Click(kAdClose);
        m_Client.Pump(10);
        PutAsideCheckIn();
    }

    // The day's check-in opens after the first video closes (or once the popups before it have gone).
    void PutAsideCheckIn() {
        if (GameClient::FindActive("Canvas_Popup/UICheckInPopup") != nullptr) {
            ASSERT_TRUE(m_Client.PutAsideDailyCheckIn());
        }
    }

    // Strokes across the cover until its card settles; collects the reward if there is one.
    void ScratchCard() {
        engine::GameObject* cover = &Cover()->Owner();
        for (int row = 0; row <= 12 && GameClient::FindActive(kRewardPopupPath) == nullptr; ++row) {
            if (Cover() == nullptr || &Cover()->Owner() != cover) break;
            if (m_Client.PlayTaskLevelIfShown()) row = 0;  // a level the cards reached covered the strokes
            const float y = 0.02f + 0.08f * static_cast<float>(row);
            m_Client.Host().DragAcross(*cover, {0.0f, y}, {1.0f, y}, 12);
        }
        ASSERT_TRUE(m_Client.PumpUntil(
            [&] {
                return GameClient::FindActive(kRewardPopupPath) != nullptr || Cover() == nullptr ||
                       &Cover()->Owner() != cover;
            },
            30));
        if (GameClient::FindActive(kRewardPopupPath) != nullptr) {
            m_Client.Pump(kPopupOpeningFrames + 10);
            m_Client.Click(std::string(kRewardPopupPath) + "/main/buttonRecive");
            ASSERT_TRUE(
                m_Client.PumpUntil([] { return GameClient::FindActive(kRewardPopupPath) == nullptr; }, 30));
        }
        CloseTutorials();
    }

    // Waits for the next card (watching its video when it asks for one) or the end of the cards.
    void WaitForCardOrEnd() {
        ASSERT_TRUE(m_Client.PumpUntil(
            [&] { return CoverReady() || Shown(Rv().main) || Shown(Rv().easterEgg) || OutOfCards(); }, 60));
        if (!CoverReady() && Shown(Rv().main) && !m_SawLuckyBonus) {
            // The first video card turns lucky: the badge plays and the card opens without a video.
            ASSERT_TRUE(m_Client.PumpUntil(
                [] { return engine::SceneManager::FindObjectOfType<LuckyBonus>() != nullptr; }, 30));
            m_Client.Pump(20);
            EXPECT_TRUE(m_Client.Screenshot("scratch-lucky-bonus.png"));
            m_SawLuckyBonus = true;
            GameConfig::GetConfig<ScratcherConfig>()->luckyCardRate = 0;
            ASSERT_TRUE(m_Client.PumpUntil([&] { return CoverReady(); }, 60));
        }
        if (!CoverReady() && Shown(Rv().main)) {
            if (!m_SawVideoCard) {
                m_Client.Pump(20);
                EXPECT_TRUE(m_Client.Screenshot("scratch-video-card.png"));
                m_SawVideoCard = true;
            }
            WatchVideo(Rv().rvCardButton);
            ASSERT_TRUE(m_Client.PumpUntil([&] { return CoverReady(); }, 60));
        }
        CloseTutorials();
    }

private:
    GameClient& m_Client;
    UIScratcher& m_Tab;
    bool m_SawVideoCard = false;
    bool m_SawLuckyBonus = false;
};

// Named with the screenshot tests: its minutes of software-rendered frames run in release only, while its
// logic is covered by the controller's and the tab's client tests everywhere.
TEST(ScratchCardsScreenshotE2E, TheDaysCardsWithTheirVideosThenTheEasterEggsCardsThenTheCoolDownCountdown) {
    ServerProcess server;
    MoveServerClockToSafeHour(server);
    ClientOptions options = OptionsFor(server);
    options.scratchTutorialSeen = false;
    GameClient client(options);
    client.Start();
    ASSERT_TRUE(client.PumpUntil(InGame, 60));
    LocalStorage::SetRateDontShow(true);
    UIScratcher* tab = nullptr;
    ASSERT_TRUE(client.PumpUntil([&] {
        tab = dynamic_cast<UIScratcher*>(GameClient::MainPage()->Page(E_MainUI::UIScratcher));
        return tab != nullptr;
    }));
    // Every card after the free ones asks for a video, so the test meets one for sure; the first of them
    // turns lucky.
    GameConfig::GetConfig<ScratcherConfig>()->rvCardRate = 1;
    GameConfig::GetConfig<ScratcherConfig>()->luckyCardRate = 1;
    ScratchPlayer player(client, *tab);

    const int dealt = ScratcherData::Instance().Count().Value();
    ASSERT_GT(dealt, 0);
    for (int card = 0; card < dealt; ++card) {
        SCOPED_TRACE(card);
        player.CloseTutorials();
        player.WaitForCardOrEnd();
        if (!player.CoverReady()) break;
        player.ScratchCard();
    }

    ASSERT_TRUE(client.PumpUntil([&] { return Shown(player.Rv().easterEgg); }, 60))
        << "the day's cards end in the egg";
    client.Pump(30);
    EXPECT_TRUE(client.Screenshot("scratch-easter-egg.png"));
    player.WatchVideo(player.Rv().buttonEasterEgg);
    ASSERT_TRUE(client.PumpUntil([] { return GameClient::FindActive(kRewardPopupPath) != nullptr; }, 60));
    client.Pump(kPopupOpeningFrames + 10);
    client.Click(std::string(kRewardPopupPath) + "/main/buttonRecive");
    const int eggCards = GameConfig::GetConfig<ScratcherConfig>()->eggCardCount;
    ASSERT_TRUE(
        client.PumpUntil([&] { return tab->textCount.Get()->GetText() == std::to_string(eggCards); }, 60))
        << "the won cards are counted in";

    for (int card = 0; card < eggCards; ++card) {
        SCOPED_TRACE(card);
        player.WaitForCardOrEnd();
        if (!player.CoverReady()) break;
        player.ScratchCard();
    }
    ASSERT_TRUE(client.PumpUntil([&] { return player.OutOfCards(); }, 60));
    client.Pump(60);
    EXPECT_TRUE(client.Screenshot("scratch-out-of-cards.png"));
    const std::string countdown = tab->textRestoreCountdown.Get()->GetText();
    EXPECT_TRUE(std::regex_match(countdown, std::regex(R"(\d\d: \d\d: \d\d)"))) << countdown;
    EXPECT_NE(countdown, "00: 00: 00") << "the cool-down still runs";
    EXPECT_EQ(ScratcherData::Instance().Count().Value(), 0);

    // Past the cool-down on the server's clock (the day's refresh still hours away), a re-login deals
    // cards again.
    AdvanceServerClock(server, 3 * 3600);
    ServerManager::ReLogin();
    ASSERT_TRUE(client.PumpUntil([] { return GameClient::SceneName() == "Splash"; }));
    ASSERT_TRUE(client.PumpUntil(InGame, 60));
    EXPECT_GT(ScratcherData::Instance().Count().Value(), 0);
}

}  // namespace
}  // namespace tindra::e2e

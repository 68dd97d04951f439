/*
 * Plays the spin tab of the main page against a loopback game server, from the button through the
 * spin request to the reward popups. A test opens the tab with OpenSpinTab, queues the server's
 * replies, starts a spin and steps frames with Until. The replies are taken on the server's side
 * under a mutex, one per request, and an empty queue answers 500, which plays a failing server.
 * The page's Interactable state frames a run: it is off while spins and popups go on and back on
 * at the end. Task rewards are counted through a global event to check that they come after the
 * last popup.
 */
#include <algorithm>
#include <chrono>
#include <deque>
#include <gtest/gtest.h>
#include <mutex>
#include <thread>
#include <vector>

#include "client/core/GlobalEvents.h"
#include "client/core/startup/RegisterGameComponents.h"
#include "client/rewards/UIRewardPopup.h"
#include "client/sdk/AdsButton.h"
#include "client/spin/UISpin.h"
#include "client/spin/WheelData.h"
#include "client/state/PlayerData.h"
#include "client/tasks/TaskProtocol.h"
#include "client/ui/UIManager.h"
#include "client/ui/UITipsPopup.h"
#include "client/ui/UIToastPopup.h"
#include "client/ui/main/UIMainPage.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "tests/client/net/GameServerFixture.h"

namespace tindra {
namespace {

using testing::Envelope;
using testing::ReceivedPost;
using testing::ServerReply;
using json = nlohmann::ordered_json;

// The server's eight slots: 100 tokens, $0.10, 1 free, 500 tokens, $0.50, 2 free, 50 tokens, $1.
WheelInfo EightSlots(int32_t free, int32_t rv) {
    WheelInfo info;
    info.free_count = free;
    info.rv_count = rv;
    info.reset_time = 1935889321 + 20 * 3600;
    // Filled by position, so the values depend on the order of the config's fields; a test that
    // needs a certain one sets it by name.
    info.config = {8, 3, 10, 200, 5, 3, 5, 1800, 1};
    info.reward_list = {{100, 0, "24"}, {0.1f, 1, "15"}, {1, 2, "10"},  {500, 0, "12"},
                        {0.5f, 1, "6"}, {2, 2, "5"},     {50, 0, "26"}, {1, 1, "2"}};
    return info;
}

// `index` is the zero-based slot in EightSlots and `free` the number of free spins left after this
// spin, wins included. Without `taskReward` the data has no task_reward entry at all.
ServerReply SpinAnswer(int index, int free, bool taskReward = false) {
    json data = {{"user_info",
                  {{"current_coins", 1000},
                   {"current_cash", 2.5},
                   {"current_wheel_free", free},
                   {"current_wheel_rv", 5}}},
                 {"result", {{"reward_index", index}}},
                 {"wheel_info", {{"reset_time", 1935889321 + 20 * 3600}, {"is_rv_cd", 0}}}};
    if (taskReward)
        data["task_reward"] = {{"maxLevel", 5}, {"current_level", index}, {"reward_list", {{{"reward", 1}}}}};
    return Envelope(0, data);
}

class SpinTabTest : public testing::GameServerFixture {
protected:
    SpinTabTest() {
        RegisterGameComponents(engine::ComponentRegistry::Global());
        // The reply is picked without looking at the path, so a request other than a spin would
        // use one up too. Queue the answers after the tab is open and just before the spin.
        Answer([this](const ReceivedPost&) {
            std::lock_guard lock(m_AnswersMutex);
            if (m_Answers.empty()) return ServerReply{500, ""};
            ServerReply reply = m_Answers.front();
            m_Answers.pop_front();
            return reply;
        });
    }

    void Queue(std::vector<ServerReply> answers) {
        std::lock_guard lock(m_AnswersMutex);
        for (auto& answer : answers) m_Answers.push_back(std::move(answer));
    }

    // Opens the main page on the spin tab with the wheel filled from `info`.
    UISpin& OpenSpinTab(const WheelInfo& info) {
        // The wheel data is in place before the page opens, so the tab finds its slots and counts
        // when it is first shown.
        WheelData::Instance().InitServerData(info);
        m_Page = engine::testing::RunToCompletion(host.host, UIManager::OpenUIAsync<UIMainPage>());
        // The page is not ready for input straight after opening; the switch of tabs waits for
        // that.
        EXPECT_TRUE(Until([&] { return m_Page.Get()->Interactable(); }));
        m_Page.Get()->SwitchTo(E_MainUI::UISpin);
        EXPECT_TRUE(Until([] { return UIBase::FindUI<UISpin>() != nullptr; }));
        host.Step(60);
        return *UIBase::FindUI<UISpin>();
    }

    // Steps frames with the loopback server answering in real time.
    bool Until(const std::function<bool()>& done, double realSeconds = 20) {
        // The limit is in real time because the server answers on its own thread: counted frames
        // could run out before a reply arrives. On a timeout this returns false and leaves it to
        // the caller to fail the test.
        auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(realSeconds);
        while (!done()) {
            if (std::chrono::steady_clock::now() > end) return false;
            host.Step();
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        return true;
    }

    // Waits for each reward popup, keeps its list and closes it, until the main page is given back.
    std::vector<std::vector<RewardItem>> TakePopups() {
        // Call this only once a run has begun. While the page is still interactable and no popup
        // is open, the loop ends at once with an empty list.
        std::vector<std::vector<RewardItem>> shown;
        while (Until(
            [&] { return UIBase::FindUI<UIRewardPopup>() != nullptr || m_Page.Get()->Interactable(); })) {
            UIRewardPopup* popup = UIBase::FindUI<UIRewardPopup>();
            // No popup means that the wait ended because the page was given back, so the run is
            // over.
            if (popup == nullptr) break;
            EXPECT_FALSE(m_Page.Get()->Interactable()) << "the page is held while a popup is open";
            // The list is copied before Close, after which the popup may be gone.
            shown.push_back(popup->m_rewardList);
            EXPECT_EQ(taskReports, 0) << "a task reward reported before the last popup";
            popup->Close();
            // Without waiting for the popup to vanish, the next round would find it again and
            // record it twice.
            EXPECT_TRUE(Until([] { return UIBase::FindUI<UIRewardPopup>() == nullptr; }));
        }
        return shown;
    }

    // Other requests reach the server as well, so only posts to the spin path are counted.
    int SpinRequests() const {
        int spins = 0;
        for (const ReceivedPost& post : Received()) spins += post.path == "/v1/wheel/spin" ? 1 : 0;
        return spins;
    }

    int taskReports = 0;
    // Only LuckySpin reports count. Declared after the counter, so it is destroyed first.
    engine::Subscription m_TaskReports = GlobalEvents::OnTaskFinished.Subscribe(
        [this](E_TaskType type, const TaskReward&) { taskReports += type == E_TaskType::LuckySpin ? 1 : 0; });
    engine::Handle<UIMainPage> m_Page;
    std::mutex m_AnswersMutex;
    std::deque<ServerReply> m_Answers;
};

TEST_F(SpinTabTest, TwoWonFreeSpinsPlayABatchOfTwoThenOneAndTheirWinsShowInOnePopupCoinsFirst) {
    UISpin& spin = OpenSpinTab(EightSlots(3, 5));
    // 2 free spins; then 1 free spin and 100 tokens; then $0.10. Two answers carry a task reward.
    Queue({SpinAnswer(5, 4, true), SpinAnswer(2, 4), SpinAnswer(0, 3, true), SpinAnswer(1, 2)});
    // The free count runs 3, 4, 4, 3, 2. The tapped spin costs one and wins two, the batch of two
    // costs two and wins one, and the last one only costs its own.
    spin.OnFreeStartClick();
    host.Step();
    EXPECT_FALSE(m_Page.Get()->Interactable());

    // The first popup belongs to the tapped spin. The won spins then play by themselves and share
    // the second popup, which lists 100 tokens and $0.10 but not the further free spin. That makes
    // 1 + 2 + 1 = 4 requests.
    std::vector<std::vector<RewardItem>> popups = TakePopups();
    ASSERT_EQ(popups.size(), 2u);
    ASSERT_EQ(popups[0].size(), 1u);
    EXPECT_EQ(popups[0][0].Type(), E_RewardType::FreeSpin);
    EXPECT_FLOAT_EQ(popups[0][0].count, 2);
    ASSERT_EQ(popups[1].size(), 2u);
    EXPECT_EQ(popups[1][0].Type(), E_RewardType::Coin);
    EXPECT_FLOAT_EQ(popups[1][0].count, 100);
    EXPECT_EQ(popups[1][1].Type(), E_RewardType::Cash);
    EXPECT_FLOAT_EQ(popups[1][1].count, 0.1f);
    EXPECT_EQ(SpinRequests(), 4);
    for (const ReceivedPost& post : Received()) {
        if (post.path == "/v1/wheel/spin") {
            // The request's type is "0" for a free spin, also for the won ones; a video spin sends
            // "1".
            EXPECT_EQ(post.Field("type"), "0");
        }
    }
    // The reports may come some frames after the page is given back, so they are waited for.
    EXPECT_TRUE(Until([&] { return taskReports == 2; })) << "each task reward once, after the last popup";
    EXPECT_TRUE(m_Page.Get()->Interactable());
    EXPECT_EQ(WheelData::Instance().CurrentWheelFree().Value(), 2);
    EXPECT_EQ(spin.FreeOrAdButtonTitle.Get()->GetText(), "FREE SPIN");
    EXPECT_FALSE(spin.AdPanel.Get()->ActiveSelf());
}

TEST_F(SpinTabTest, ARefusedSpinShowsTheServersMessageAppliesNothingAndCountsNoPlay) {
    UISpin& spin = OpenSpinTab(EightSlots(1, 0));
    int plays = 0;
    auto counted = GlobalEvents::OnSpinFinished.Subscribe([&](int) { ++plays; });
    // The refusal carries a balance of 99999 on purpose: a client that read the data despite the
    // code would show it. The balance stays 0 and the free spin is not used up.
    Queue({Envelope(json{{"code", 1040},
                         {"t", 1935889321},
                         {"msg", "No free spin left"},
                         {"data", {{"user_info", {{"current_coins", 99999}}}}}})});
    spin.OnFreeStartClick();
    ASSERT_TRUE(Until([] { return UIBase::FindUI<UIToastPopup>() != nullptr; }));
    EXPECT_EQ(UIBase::FindUI<UIToastPopup>()->LblMessage.Get()->GetText(), "No free spin left");
    ASSERT_TRUE(Until([&] { return m_Page.Get()->Interactable(); }));
    EXPECT_EQ(spin.spinWheel.Get()->CurState().Value(), WheelState::None);
    EXPECT_EQ(plays, 0);
    EXPECT_EQ(PlayerData::Instance().Coin().Value(), 0);
    EXPECT_EQ(WheelData::Instance().CurrentWheelFree().Value(), 1);
    EXPECT_EQ(UIBase::FindUI<UIRewardPopup>(), nullptr);
}

TEST_F(SpinTabTest, AFailedCoinSpinGivesTheLoweredTokensBack) {
    // Coin is the real balance and ViewCoin the amount lowered ahead of the answer; both start at
    // 500.
    PlayerData::Instance().Coin() = 500;
    PlayerData::Instance().ViewCoin() = 500;
    UISpin& spin = OpenSpinTab(EightSlots(0, 0));
    Queue({ServerReply{500, ""}});
    spin.OnCoinStartClick();
    host.Step();
    // After one frame the price of 200 is already off the shown amount, before the outcome is
    // known. The failed request has to bring it back to 500.
    EXPECT_EQ(PlayerData::Instance().ViewCoin().Value(), 300);
    ASSERT_TRUE(Until([] { return UIBase::FindUI<UITipsPopup>() != nullptr; }));
    ASSERT_TRUE(Until([&] { return m_Page.Get()->Interactable(); }));
    EXPECT_EQ(PlayerData::Instance().ViewCoin().Value(), 500);
    EXPECT_EQ(spin.spinWheel.Get()->CurState().Value(), WheelState::None);
}

TEST_F(SpinTabTest, TheCountAndTheCountdownReadAsTheRulesSay) {
    WheelInfo info = EightSlots(0, 5);
    info.is_rv_cd = 1;
    info.rv_cd_end_time = 1935889321 + 3725;
    info.config.rv_spin_count = 10;
    info.config.rv_recover_start = 3;
    UISpin& spin = OpenSpinTab(info);
    // With 5 video spins left, above the recover start of 3, the title counts against the full 10.
    // With 2 left, below it, it counts against 3.
    EXPECT_EQ(spin.AdCountTitle.Get()->GetText(), "(5/10)");
    WheelData::Instance().CurrentWheelRv() = 2;
    EXPECT_EQ(spin.AdCountTitle.Get()->GetText(), "(2/3)");
    // 3725 s are 1 h, 2 min and 5 s. The text follows the value as soon as it is set, with no
    // frame in between.
    WheelData::Instance().CDSeconds = 3725;
    EXPECT_EQ(spin.CDTitle.Get()->GetText(), "1 free chance in 01:02:05");
    EXPECT_TRUE(spin.AdPanel.Get()->ActiveSelf());
    EXPECT_TRUE(spin.ShouldShowAds());
}

TEST_F(SpinTabTest, AVideoFinishedOnAnotherTabStartsNothing) {
    UISpin& spin = OpenSpinTab(EightSlots(0, 3));
    m_Page.Get()->SwitchTo(E_MainUI::UILotto);
    host.Step(30);
    // The payout arrives while the lotto tab is in front. The frames after it give a wrongly
    // started spin time to send its request.
    spin.OnAdRewarded();
    host.Step(30);
    EXPECT_EQ(SpinRequests(), 0);
    EXPECT_EQ(spin.spinWheel.Get()->CurState().Value(), WheelState::None);
}

TEST_F(SpinTabTest, WithNoFreeAndThreeVideoSpinsTheButtonOffersAVideoWhosePayoutPlaysAVideoSpin) {
    UISpin& spin = OpenSpinTab(EightSlots(0, 3));
    // With no free spin left, the button takes input only when a video can be offered, so the test
    // waits for that.
    ASSERT_TRUE(Until([&] { return spin.FreeButton.Get()->Interactable(); }));
    EXPECT_TRUE(spin.AdPanel.Get()->ActiveInHierarchy());
    EXPECT_EQ(spin.FreeOrAdButtonTitle.Get()->GetText(), "SPIN");
    EXPECT_TRUE(spin.ShouldShowAds());
    spin.OnFreeStartClick();  // the button's own click: the video button offers the video instead
    host.Step(30);
    EXPECT_EQ(SpinRequests(), 0) << "no spin before the video paid out";

    Queue({SpinAnswer(0, 0)});
    // The payout goes through the ads button, as after a real video, and this is what starts the
    // spin. Slot 0 pays 100 tokens.
    spin.adsButton.Get()->OnAdRewarded();
    std::vector<std::vector<RewardItem>> popups = TakePopups();
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_EQ(popups[0][0].Type(), E_RewardType::Coin);
    ASSERT_EQ(SpinRequests(), 1);
    for (const ReceivedPost& post : Received()) {
        if (post.path == "/v1/wheel/spin") {
            EXPECT_EQ(post.Field("type"), "1") << "a video spin";
        }
    }
}

TEST_F(SpinTabTest, AFailureAmongTheWonFreeSpinsShowsTheTipsPopupThenWhatTheRunHadAlreadyWon) {
    UISpin& spin = OpenSpinTab(EightSlots(1, 0));
    // 2 free spins won; the first of them pays 500 tokens, the second finds no server.
    Queue({SpinAnswer(5, 2), SpinAnswer(3, 1)});
    // Two answers for three requests: the third finds the queue empty and gets the 500.
    spin.OnFreeStartClick();
    ASSERT_TRUE(Until([] { return UIBase::FindUI<UIRewardPopup>() != nullptr; }));
    // The popup for the two won spins has to be closed before they play.
    UIBase::FindUI<UIRewardPopup>()->Close();
    ASSERT_TRUE(Until([] { return UIBase::FindUI<UITipsPopup>() != nullptr; }));
    // The 500 tokens already won wait until the tips popup is closed; the two popups are not open
    // together.
    EXPECT_EQ(UIBase::FindUI<UIRewardPopup>(), nullptr);
    UIBase::FindUI<UITipsPopup>()->Close();
    std::vector<std::vector<RewardItem>> popups = TakePopups();
    ASSERT_EQ(popups.size(), 1u);
    ASSERT_EQ(popups[0].size(), 1u);
    EXPECT_EQ(popups[0][0].Type(), E_RewardType::Coin);
    EXPECT_FLOAT_EQ(popups[0][0].count, 500);
    // The failed request counts too: the tapped spin and both won ones were sent.
    EXPECT_EQ(SpinRequests(), 3);
    EXPECT_TRUE(m_Page.Get()->Interactable());
    EXPECT_TRUE(Until([&] { return spin.spinWheel.Get()->CurState().Value() == WheelState::None; }));
}

TEST_F(SpinTabTest, AnAnswerNamingASlotOutsideTheWheelIsAFailedSpinLoggedWithTheIndex) {
    UISpin& spin = OpenSpinTab(EightSlots(1, 0));
    int plays = 0;
    auto counted = GlobalEvents::OnSpinFinished.Subscribe([&](int) { ++plays; });
    // Eight slots have the indexes 0 to 7, so 8 is the first one outside. The answer's free count
    // of 5 would show if any of it were applied.
    Queue({SpinAnswer(8, 5)});
    spin.OnFreeStartClick();
    ASSERT_TRUE(Until([] { return UIBase::FindUI<UITipsPopup>() != nullptr; }));
    UIBase::FindUI<UITipsPopup>()->Close();
    ASSERT_TRUE(Until([&] { return m_Page.Get()->Interactable(); }));
    EXPECT_EQ(logs.Count(engine::LogType::Warning, "slot 8 of a wheel of 8"), 1);
    EXPECT_EQ(WheelData::Instance().CurrentWheelFree().Value(), 1) << "nothing of the answer is applied";
    EXPECT_EQ(PlayerData::Instance().Coin().Value(), 0);
    EXPECT_EQ(UIBase::FindUI<UIRewardPopup>(), nullptr);
    // Unlike the refused spin, this one was carried out by the server, so the play is counted
    // although no reward is shown.
    EXPECT_EQ(plays, 1) << "the server counted the play";
}

TEST_F(SpinTabTest, EnteringTheTabBouncesTheFreeButtonHalfASecondLater) {
    UISpin& spin = OpenSpinTab(EightSlots(3, 5));
    // Leaving and entering again gives the bounce a known starting moment, as the first entry is
    // already some frames old.
    m_Page.Get()->SwitchTo(E_MainUI::UILotto);
    host.Step(60);
    m_Page.Get()->SwitchTo(E_MainUI::UISpin);
    engine::GameObject& button = spin.FreeButton.Get()->Owner();
    float before = 0, peak = 0;
    // One second in frames of 1/60 s. `before` keeps the largest scale of the first 0.45 s, a
    // little short of the half second so that the start of the bounce stays out, and `peak` keeps
    // the largest of all.
    for (double t = 0; t < 1.0; t += 1.0 / 60) {
        host.Step();
        float scale = button.Transform().LocalScale().x;
        if (t < 0.45) before = std::max(before, scale);
        peak = std::max(peak, scale);
    }
    // Exactly 1 before the bounce, about 1.1 at its height and exactly 1 again at the end, so no
    // scaling is left on the button.
    EXPECT_FLOAT_EQ(before, 1.0f);
    EXPECT_NEAR(peak, 1.1f, 0.02f);
    EXPECT_FLOAT_EQ(button.Transform().LocalScale().x, 1.0f);
}

}  // namespace
}  // namespace tindra

/*
 * Plays the draw on the award page, from the tap on the reveal button to the offer of the next
 * issue. Reveal() asks the server for the result and either retries through a network popup, skips
 * straight to the next issue, or runs RevealBalls(), PayOut() and ShowNextIssue() in that order.
 * RevealBalls() waits for m_ShouldReveal before it shows each drawn ball, then lights the equal
 * numbers on the tickets. The page can be destroyed during any wait, so the coroutines hold a
 * handle to it and resolve it again afterwards.
 */
#include <exception>

#include "client/lotto/LottoBallButtons.h"
#include "client/lotto/LottoData.h"
#include "client/lotto/LottoServerManager.h"
#include "client/lotto/UILottoReward.h"
#include "client/net/TokenInvalidException.h"
#include "client/rewards/E_RewardType.h"
#include "client/rewards/UIRewardPopup.h"
#include "client/sdk/AdEnums.h"
#include "client/state/PlayerData.h"
#include "client/ui/UITipsPopup.h"
#include "engine/async/Awaitables.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ObjectGoneException.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

// The award page's reveal: the drawn balls in time with the machine, the matches, the winnings.

namespace tindra {

namespace {

// Milliseconds the reveal pauses on each matched ball, so several matches light one after another
// instead of together.
constexpr int kMatchLightMs = 500;
constexpr int kPlayAgainDelayMs = 1000;

// Fades the ball in, out and in again, 1.15 seconds in total, and ends fully opaque. Nothing waits
// for it, so the matching on the tickets runs meanwhile. A ball without a CanvasGroup is shown
// without blinking.
void Blink(UILottoSelectBallBtn& ball) {
    auto* group = ball.Owner().GetComponent<engine::CanvasGroup>();
    if (group == nullptr) return;
    engine::Handle<engine::CanvasGroup> target(group);
    auto blink = engine::Tweens::CreateSequence();
    blink.Append(engine::Tweens::Fade(target, 1.0f, 0.25))
        .AppendInterval(0.2)
        .Append(engine::Tweens::Fade(target, 0.0f, 0.25))
        .AppendInterval(0.2)
        .Append(engine::Tweens::Fade(target, 1.0f, 0.25));
    blink.SetTarget(ball.Owner());
}

}  // namespace

// The tap counts only in WaitReveal. The status leaves WaitReveal in RevealBalls(), so after a
// failed request the button can still start another try.
void UILottoReward::OnRevealClicked() {
    if (status != LottoRewardPageStatus::WaitReveal) return;
    StartTask(Reveal());
}

engine::Task<void> UILottoReward::Reveal() {
    engine::Handle<UILottoReward> self(this);
    protocol::ServerResponse<LottoWinnerResponse> answer;
    // The handlers are tried from top to bottom, so the two specific exceptions must stand before
    // std::exception, which would otherwise turn them into a network popup.
    try {
        answer = co_await LottoServerManager::LottoWinnerAsync();
    } catch (const TokenInvalidException&) {
        // An invalid token ends the reveal without a popup of its own.
        co_return;
    } catch (const engine::ObjectGoneException&) {
        // With the page gone there is nothing to show a failure on, so the exception goes on to
        // whoever runs the task.
        throw;
    } catch (const std::exception& error) {
        engine::Debug::LogError(std::string("lotto reveal failed: ") + error.what());
        self.Require().ShowRevealFailure();
        co_return;
    }
    UILottoReward& page = self.Require();
    if (answer.code == LottoServerManager::kCodeNothingToReveal) {
        // Already revealed elsewhere: the page moves on to the issue the server names, without a draw.
        page.ShowNextIssue(answer.data.next_info);
        co_return;
    }
    // The count must be exact: RevealBalls() indexes the drawn numbers from 0 to kSize - 1 without
    // checking again.
    if (answer.code != protocol::kCodeOk || answer.data.result.win_number.size() != LottoSelection::kSize) {
        engine::Debug::LogError("lotto reveal answered code " + std::to_string(answer.code) + " with " +
                                std::to_string(answer.data.result.win_number.size()) + " drawn numbers");
        page.ShowRevealFailure();
        co_return;
    }
    // The answer lives in this coroutine's frame and is passed on by reference, so RevealBalls()
    // has to be awaited here, not started as a task of its own.
    co_await page.RevealBalls(answer.data);
}

engine::Task<void> UILottoReward::RevealBalls(const LottoWinnerResponse& response) {
    engine::Handle<UILottoReward> self(this);
    awardNumsList.assign(response.result.win_number.begin(), response.result.win_number.end());
    SetStatus(LottoRewardPageStatus::Revealed);
    if (auto* panel = AwardingRemindPanel.Get()) panel->SetActive(true);
    if (auto* label = CurrentLottoLabel.Get()) label->SetText(LottoData::Instance().issue);
    // A copy, so the tickets compared stay the same through all the waits, even if LottoData
    // changes meanwhile.
    const auto tickets = LottoData::Instance().number_list;
    const int count = std::min(static_cast<int>(tickets.size()), kMaxTickets);
    for (int i = 0; i < LottoSelection::kSize; ++i) {
        // Cleared before every ball, so each one needs a fresh signal; without this the first
        // signal would release all the balls at once.
        self.Require().m_ShouldReveal = false;
        while (!self.Require().m_ShouldReveal) co_await engine::NextFrame();
        UILottoReward& page = self.Require();
        const int drawn = page.awardNumsList[static_cast<std::size_t>(i)];
        if (auto* ball = page.AwardBallList[static_cast<std::size_t>(i)]) {
            Blink(*ball);
            ball->setValue(drawn);
            ball->SetSelected(true);
        }
        const bool luckyDrawn = i == LottoSelection::kLuckyIndex;
        // Goes through every number of every ticket for this one drawn ball. A number held on
        // three tickets lights three times, 500 ms apart, so the next ball is not awaited until
        // 1.5 seconds later.
        for (int t = 0; t < count; ++t)
            for (int k = 0; k < LottoSelection::kSize; ++k) {
                UILottoSelectBallBtn* mine =
                    self.Require()
                        .SelectLottoBallList[static_cast<std::size_t>(t)][static_cast<std::size_t>(k)];
                const int number = tickets[static_cast<std::size_t>(t)][static_cast<std::size_t>(k)];
                if (mine == nullptr) continue;
                mine->setValue(number);
                // A lucky number lights only for the lucky draw, a normal one only for the normal draws.
                if (number != drawn || (k == LottoSelection::kLuckyIndex) != luckyDrawn) continue;
                mine->SetMatched(true);
                co_await engine::Delay(kMatchLightMs);
            }
    }
    // The winnings come before the next issue because ShowNextIssue() hides the remind panels and
    // replaces the issue in LottoData.
    co_await self.Require().ConfigLottoBall();
    co_await self.Require().PayOut(response);
    self.Require().ShowNextIssue(response.next_info);
}

// Shows the winnings and then takes over the server's balances. An empty reward list shows the "no
// award" panel for kUnawardShowMs and leaves the balances alone.
engine::Task<void> UILottoReward::PayOut(const LottoWinnerResponse& response) {
    engine::Handle<UILottoReward> self(this);
    if (response.result.reward_list.empty()) {
        if (auto* panel = UnawardRemindPanel.Get()) panel->SetActive(true);
        co_await engine::Delay(kUnawardShowMs);
        co_return;
    }
    float tokens = 0;
    float cash = 0;
    // Rewards are summed by type, so the popup has at most one entry for each: Coin 100, Coin 50
    // and Cash 2 become 150 tokens and 2 cash. Other types are left out; if nothing remains, no
    // popup opens but the balances below are still set.
    for (const auto& reward : response.result.reward_list) {
        if (reward.reward_type == static_cast<int>(LottoWinnerResultRewardType::Coin))
            tokens += reward.reward;
        if (reward.reward_type == static_cast<int>(LottoWinnerResultRewardType::Cash)) cash += reward.reward;
    }
    std::vector<RewardItem> list;
    if (tokens > 0) list.emplace_back(tokens, E_RewardType::Coin);
    if (cash > 0) list.emplace_back(cash, E_RewardType::Cash);
    if (!list.empty()) {
        auto popup = co_await UIRewardPopup::Show(list, E_InterSource::lottoReward, false);
        if (auto* open = popup.Get()) co_await open->WaitForClose();
    }
    self.Require();
    PlayerData& player = PlayerData::Instance();
    // The balances are overwritten with the server's totals, not increased by the sums above, so a
    // reward is never counted twice.
    player.Coin().SetValue(response.user_info.current_coins);
    player.ViewCoin().SetValue(response.user_info.current_coins);
    player.Cash().SetValue(response.user_info.current_cash);
    player.ViewCash().SetValue(response.user_info.current_cash);
}

// Ends both a finished draw and the case where there was nothing to reveal, so it sets every panel
// itself and does not rely on what RevealBalls() left visible.
void UILottoReward::ShowNextIssue(const LottoWinnerNextInfo& next) {
    if (auto* panel = DownTimePanel.Get()) panel->SetActive(false);
    if (auto* label = NextLottoLabel.Get()) label->SetText("Enter " + next.issue);
    if (auto* panel = AwardRemindPanel2.Get()) panel->SetActive(true);
    for (auto* panel : {AwardRemindPanel1.Get(), AwardingRemindPanel.Get(), UnawardRemindPanel.Get()})
        if (panel) panel->SetActive(false);
    if (auto* button = RevealBtn.Get()) button->Owner().SetActive(false);
    m_revealTweener.Pause();
    // A failure to store the next issue is only logged, so the play-again button below still
    // appears.
    try {
        LottoData::Instance().ReplaceLottoInfo(next);
    } catch (const std::exception& error) {
        engine::Debug::LogError(std::string("lotto next issue: ") + error.what());
    }
    // The handle is a parameter, not a capture: the lambda object is gone after this statement,
    // while parameters are kept in the coroutine's frame through the delay.
    StartTask([](engine::Handle<UILottoReward> self) -> engine::Task<void> {
        co_await engine::Delay(kPlayAgainDelayMs);
        if (auto* button = self.Require().PlayAgainBtn.Get()) button->Owner().SetActive(true);
    }(engine::Handle<UILottoReward>(this)));
}

// Opens the network popup in a task of its own. Its callback calls Reveal() directly, without the
// status check of OnRevealClicked(), and does nothing if the page is gone by then.
void UILottoReward::ShowRevealFailure() {
    engine::Handle<UILottoReward> self(this);
    StartTask([](engine::Handle<UILottoReward> page) -> engine::Task<void> {
        auto popup = co_await UITipsPopup::Show(E_UITipsPopupType::NetWork, [page] {
            if (auto* open = page.Get()) open->StartTask(open->Reveal());
        });
        page.Require().networkPopup = popup;
    }(self));
}

}  // namespace tindra

#pragma once

#include <string>
#include <vector>

#include "client/lotto/LottoProtocol.h"
#include "client/lotto/UILottoSubPage.h"
#include "engine/core/Subscription.h"
#include "engine/tween/Sequence.h"

namespace tindra {

class AdsButton;
class LottoDrawMachine;
class UILottoSelectBallBtn;

/// The award page: the tickets held and the jackpot; before the draw a countdown and "More Numbers"
/// (another ticket for a video, up to three), after it the reveal of the drawn balls in time with the
/// drawing machine, the winnings, and the way on to the next issue.
class UILottoReward : public UILottoSubPage {
public:
    enum class LottoRewardPageStatus { TimeDown = 0, WaitReveal = 1, Revealed = 2 };
    static constexpr int kMaxTickets = 3;
    static constexpr int kUnawardShowMs = 3000;

    engine::Handle<engine::Button> RuleBtn;
    engine::Handle<engine::Text> JackpotLabel;
    engine::Handle<engine::Text> RemindLabel;
    engine::Handle<engine::Text> DownTimeLabel;
    engine::Handle<engine::GameObject> DownTimePanel;
    engine::Handle<engine::Button> RevealBtn;
    engine::Handle<engine::Text> SelectNumTitle;
    engine::Handle<engine::GameObject> AwardNumbersPanel;
    engine::Handle<engine::GameObject> YourNumsPanel;
    engine::Handle<engine::Button> PlayAgainBtn;
    engine::Handle<AdsButton> MoreBtn;
    engine::Handle<engine::Text> LblMoreTitle;
    engine::Handle<LottoDrawMachine> drawMachineAnimation;
    LottoRewardPageStatus status = LottoRewardPageStatus::TimeDown;
    std::vector<int> awardNumsList;
    engine::GameObject* selectNumbers1 = nullptr;
    engine::GameObject* selectNumbers2 = nullptr;
    engine::GameObject* selectNumbers3 = nullptr;
    engine::GameObject* separateLine1 = nullptr;
    engine::GameObject* separateLine2 = nullptr;
    std::vector<std::vector<UILottoSelectBallBtn*>> SelectLottoBallList;
    std::vector<UILottoSelectBallBtn*> AwardBallList;
    engine::Sequence m_revealTweener;
    bool m_ShouldReveal = false;
    engine::Handle<UIBase> networkPopup;
    engine::Handle<engine::GameObject> AwardRemindPanel1;
    engine::Handle<engine::GameObject> AwardRemindPanel2;
    engine::Handle<engine::GameObject> AwardingRemindPanel;
    engine::Handle<engine::GameObject> UnawardRemindPanel;
    engine::Handle<engine::Text> CurrentLottoLabel;
    engine::Handle<engine::Text> NextLottoLabel;

    void SetStatus(LottoRewardPageStatus value);
    /// "<b>03</b><size=20>H</size> : <b>05</b>..." for the seconds left.
    static std::string CountdownText(int64_t seconds);
    /// The player may still buy a ticket with a video; otherwise the "Lotto comes in" alert opens.
    bool ShouldShowAds();

    static void Register(engine::ComponentRegistry& registry);

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void ResetPage();
    void SizeTicketArea();
    engine::Task<void> ConfigLottoBall();
    void SetMoreCallbacks(bool lottoInFront);
    void OnMoreClicked();
    void OnRevealClicked();
    engine::Task<void> Reveal();
    engine::Task<void> RevealBalls(const LottoWinnerResponse& response);
    engine::Task<void> PayOut(const LottoWinnerResponse& response);
    void ShowNextIssue(const LottoWinnerNextInfo& next);
    void ShowRevealFailure();
    int TicketCount() const;

    engine::Subscription m_TabChanged;
    engine::Subscription m_CycleEnd;
};

}  // namespace tindra

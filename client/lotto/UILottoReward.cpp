/*
 * Shows the held tickets and takes the page from the countdown to the wait for the reveal and on
 * to the drawn result. SetStatus is the single place that switches panels for a status; Update
 * moves the countdown on by itself when the time runs out. Ticket rows are sized from the number
 * of tickets in LottoData and painted by a task that, after the reveal, lights the matching balls
 * one by one. The button for more numbers works only while enough time is left before the draw.
 */
#include "client/lotto/UILottoReward.h"

#include "client/core/Format.h"
#include "client/core/GlobalEvents.h"
#include "client/core/Utility.h"
#include "client/lotto/LottoAlerts.h"
#include "client/lotto/LottoBallButtons.h"
#include "client/lotto/LottoData.h"
#include "client/lotto/LottoDrawMachine.h"
#include "client/lotto/UILotto.h"
#include "client/lotto/UILottoRulePopup.h"
#include "client/sdk/AdsButton.h"
#include "client/ui/RegisterView.h"
#include "client/ui/UIExtension.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

namespace tindra {

namespace {

void SetShown(engine::GameObject* object, bool shown) {
    if (object != nullptr) object->SetActive(shown);
}

// For handles to components, where the object to switch is the component's owner.
template <typename T>
void SetShown(const engine::Handle<T>& handle, bool shown) {
    if (auto* component = handle.Get()) component->Owner().SetActive(shown);
}

// A handle to a GameObject already names the object to switch. This non-template overload wins
// over the template for such handles.
void SetShown(const engine::Handle<engine::GameObject>& handle, bool shown) {
    SetShown(handle.Get(), shown);
}

void SetText(const engine::Handle<engine::Text>& label, const std::string& text) {
    if (auto* component = label.Get()) component->SetText(text);
}

// Returns kSize entries in every case, with null for a ball that is missing, so index k always
// means the same slot as in a ticket. A null row gives a list of nulls.
std::vector<UILottoSelectBallBtn*> BallsOf(engine::GameObject* row, const char* prefix) {
    std::vector<UILottoSelectBallBtn*> balls;
    for (int k = 1; k <= LottoSelection::kSize; ++k) {
        engine::GameObject* ball = row ? row->FindChild(prefix + std::to_string(k)) : nullptr;
        balls.push_back(ball ? ball->GetComponent<UILottoSelectBallBtn>() : nullptr);
    }
    return balls;
}

}  // namespace

// Expects seconds of zero or more; callers clamp first. For 3725 the hours are 1, the remainder
// 125 gives 2 minutes, and 5 seconds are left, shown as 01, 02 and 05. Hours do not wrap into
// days, so 90000 shows 25.
std::string UILottoReward::CountdownText(int64_t seconds) {
    const int64_t hours = seconds / 3600;
    const int64_t minutes = seconds % 3600 / 60;
    const int64_t rest = seconds % 60;
    return "<b>" + Format::Composite("{0:D2}", hours) + "</b><size=20>H</size> : <b>" +
           Format::Composite("{0:D2}", minutes) + "</b><size=20>M</size> : <b>" +
           Format::Composite("{0:D2}", rest) + "</b><size=20>S</size>";
}

void UILottoReward::Awake() {
    m_TabChanged = GlobalEvents::OnMainUIChanged.Subscribe(
        [this](E_MainUI tab) { SetMoreCallbacks(tab == E_MainUI::UILotto); });
    auto* tab = Owner().GetComponentInParent<UILotto>();
    // The subscription tells only of later tab changes, so the present state is read from the
    // parent tab once.
    SetMoreCallbacks(tab != nullptr && tab->IsCurrentPage);
    if (auto* machine = drawMachineAnimation.Get()) {
        // The callback only sets a flag and leaves the page's status alone.
        m_CycleEnd = machine->OnCycleEnd.Subscribe([this] { m_ShouldReveal = true; });
        machine->Play();
    }
}

void UILottoReward::SetMoreCallbacks(bool lottoInFront) {
    auto* button = MoreBtn.Get();
    if (button == nullptr) return;
    button->ShouldShowAds = [this] { return ShouldShowAds(); };
    // The reward handler is removed while another tab is in front, so a finished ad cannot slide
    // lotto pages about behind it. The check before the ad stays set in both cases.
    button->OnAdRewarded = lottoInFront ? std::function<void()>([this] { OnMoreClicked(); }) : nullptr;
}

void UILottoReward::Start() {
    engine::GameObject* panel = YourNumsPanel.Get();
    selectNumbers1 = panel ? panel->FindChild("SelectNumbers_1") : nullptr;
    separateLine1 = panel ? panel->FindChild("SeparateLine_1") : nullptr;
    selectNumbers2 = panel ? panel->FindChild("SelectNumbers_2") : nullptr;
    separateLine2 = panel ? panel->FindChild("SeparateLine_2") : nullptr;
    selectNumbers3 = panel ? panel->FindChild("SelectNumbers_3") : nullptr;
    // These lists must be filled before SetStatus below, because it starts ConfigLottoBall, which
    // indexes them.
    SelectLottoBallList = {BallsOf(selectNumbers1, "Ball_"), BallsOf(selectNumbers2, "Ball_"),
                           BallsOf(selectNumbers3, "Ball_")};
    AwardBallList = BallsOf(AwardNumbersPanel.Get(), "AwardBall_");
    for (auto* ball : AwardBallList)
        if (auto* group = ball ? ball->Owner().GetComponent<engine::CanvasGroup>() : nullptr)
            group->SetAlpha(0);
    std::string jackpot = "$";
    jackpot += Utility::GetNumberWithDot(static_cast<float>(LottoData::Instance().jackpot), false);
    SetText(JackpotLabel, jackpot);
    // A page opened after the draw skips the countdown and goes straight to waiting for the
    // reveal.
    SetStatus(LottoData::Instance().AlreadyAward() ? LottoRewardPageStatus::WaitReveal
                                                   : LottoRewardPageStatus::TimeDown);
    if (auto* button = RevealBtn.Get())
        UIExtension::AddButtonClickListenner(
            *button, [this] { OnRevealClicked(); }, *this);
    if (auto* button = PlayAgainBtn.Get())
        UIExtension::AddButtonClickListenner(
            *button,
            [this] {
                if (auto* tab = lotto.Get()) tab->StartPushToNormalNumsSelectPage();
            },
            *this);
    if (auto* button = RuleBtn.Get())
        UIExtension::AddButtonClickListenner(
            *button, [] { UILottoRulePage::Open(); }, *this);
    if (auto* button = RevealBtn.Get()) {
        engine::Handle<engine::GameObject> target(button->Owner());
        // One pass of the pulse lasts 2 seconds: 0.6 of rest, four scalings of 0.3 and a final 0.2
        // that holds the normal size.
        m_revealTweener = engine::Tweens::CreateSequence();
        m_revealTweener.AppendInterval(0.6)
            .Append(engine::Tweens::Scale(target, 1.25f, 0.3))
            .Append(engine::Tweens::Scale(target, 1.0f, 0.3))
            .Append(engine::Tweens::Scale(target, 1.15f, 0.3))
            .Append(engine::Tweens::Scale(target, 1.0f, 0.3))
            .Append(engine::Tweens::Scale(target, 1.0f, 0.2));
        m_revealTweener.SetLoops(-1).SetTarget(button->Owner());
        // Left paused because the button may still be hidden during the countdown; Update starts
        // it once the page waits for the reveal.
        m_revealTweener.Pause();
    }
}

void UILottoReward::OnDestroy() {
    // The sequence loops and refers to the button's object, so it is ended before the page goes.
    m_revealTweener.Kill();
    UILottoSubPage::OnDestroy();
}

// The clamp keeps row indexes inside the ticket rows even if LottoData holds more tickets.
int UILottoReward::TicketCount() const {
    return std::min(static_cast<int>(LottoData::Instance().number_list.size()), kMaxTickets);
}

void UILottoReward::SetStatus(LottoRewardPageStatus value) {
    // Stored before the panels are touched, since ConfigLottoBall, started through ResetPage,
    // reads it to decide whether to look for matches.
    status = value;
    switch (value) {
        case LottoRewardPageStatus::WaitReveal:
            engine::Debug::Log("lotto: the draw is done, waiting for the reveal");
            SetShown(RevealBtn, true);
            SetShown(DownTimePanel, false);
            ResetPage();
            // Has to follow ResetPage, whose SizeTicketArea shows this button again whenever there
            // is room for another ticket.
            SetShown(MoreBtn, false);
            break;
        case LottoRewardPageStatus::TimeDown:
            SetShown(RevealBtn, false);
            SetShown(DownTimePanel, true);
            ResetPage();
            // Filled in at once so that the panel does not show old text until the next Update.
            SetText(DownTimeLabel, CountdownText(std::max<int64_t>(LottoData::Instance().DrawDownTime(), 0)));
            break;
        case LottoRewardPageStatus::Revealed:
            // This case does not go through ResetPage, so the remind panels and the play-again
            // button keep their state and the balls are not repainted from here.
            SetShown(RevealBtn, false);
            // The draw is over: "Draw in" would stand over an empty countdown; the drawn issue shows instead.
            SetShown(DownTimePanel, false);
            SetShown(SelectNumTitle, false);
            SetShown(AwardNumbersPanel, true);
            SizeTicketArea();
            // Hidden after SizeTicketArea for the same reason as in the waiting state.
            SetShown(MoreBtn, false);
            break;
    }
}

// Puts the page back to its state before a result: result panels off, tickets shown and painted
// again. SetStatus calls it for the countdown and the waiting state.
void UILottoReward::ResetPage() {
    SetShown(AwardRemindPanel1, false);
    SetShown(AwardRemindPanel2, false);
    SetShown(AwardingRemindPanel, false);
    SetShown(UnawardRemindPanel, false);
    SetShown(SelectNumTitle, true);
    SetShown(AwardNumbersPanel, false);
    SizeTicketArea();
    StartTask(ConfigLottoBall());
    SetShown(PlayAgainBtn, false);
}

// Fits the panel to the number of tickets, showing a separator only above a row that is in use.
// With no tickets the layout is left as it is, which also keeps count - 1 from becoming a negative
// index.
void UILottoReward::SizeTicketArea() {
    engine::GameObject* panel = YourNumsPanel.Get();
    const int count = TicketCount();
    if (panel == nullptr || count == 0) return;
    // Each further row adds 109, so two tickets give 217. The table has three entries, so
    // kMaxTickets must not exceed 3 unless it grows too.
    static constexpr float kHeights[] = {108.0f, 217.0f, 326.0f};
    SetShown(selectNumbers2, count >= 2);
    SetShown(separateLine1, count >= 2);
    SetShown(selectNumbers3, count >= 3);
    SetShown(separateLine2, count >= 3);
    const engine::Vector2 size = panel->Transform().SizeDelta();
    panel->Transform().SetSizeDelta({size.x, kHeights[count - 1]});
    SetShown(MoreBtn, count < kMaxTickets);
    // The label tells how many tickets can still be added, not how many are held.
    if (count < kMaxTickets)
        SetText(LblMoreTitle, Format::Composite("More Numbers ({0}/2)", kMaxTickets - count));
}

// Paints the tickets ball by ball. Before the reveal it runs through without waiting; afterwards
// it pauses at each match, so the balls behind a match are painted only after that pause.
engine::Task<void> UILottoReward::ConfigLottoBall() {
    engine::Handle<UILottoReward> self(this);
    // A copy, because a server answer may replace the list during the pauses below, while count
    // and the indexes still refer to this one.
    const auto tickets = LottoData::Instance().number_list;
    const int count = TicketCount();
    SetText(SelectNumTitle,
            count > 1 ? "Your Numbers x " + std::to_string(count) : std::string("Your Number"));
    for (int i = 0; i < count; ++i)
        for (int k = 0; k < LottoSelection::kSize; ++k) {
            UILottoSelectBallBtn* ball =
                self.Require().SelectLottoBallList[static_cast<std::size_t>(i)][static_cast<std::size_t>(k)];
            if (ball == nullptr) continue;
            const int number = tickets[static_cast<std::size_t>(i)][static_cast<std::size_t>(k)];
            ball->setValue(number);
            ball->SetSelected(true);
            ball->SetMatched(false);
            // Matches are looked for only once the result is revealed and a complete set of drawn
            // numbers is there.
            if (status != LottoRewardPageStatus::Revealed || awardNumsList.size() != LottoSelection::kSize)
                continue;
            // A normal number matches in whatever position it was drawn, while the lucky number
            // counts only against the lucky ball. With 3, 8, 14, 20, 31 and lucky 5 drawn, a 14 in
            // the first slot matches, but a 5 among the normal numbers does not.
            const bool matched =
                k == LottoSelection::kLuckyIndex
                    ? number == awardNumsList[LottoSelection::kLuckyIndex]
                    : std::find(awardNumsList.begin(), awardNumsList.begin() + LottoData::kNormalCount,
                                number) != awardNumsList.begin() + LottoData::kNormalCount;
            if (!matched) continue;
            ball->SetMatched(true);
            // One second per match, so three matches take three seconds to light up.
            co_await engine::Delay(1000);
        }
}

void UILottoReward::Update() {
    if (status == LottoRewardPageStatus::TimeDown) {
        const int64_t left = LottoData::Instance().DrawDownTime();
        SetText(DownTimeLabel, CountdownText(std::max<int64_t>(left, 0)));
        // The status changes in the same frame that shows zero, so the countdown branch is not
        // entered again.
        if (left <= 0) SetStatus(LottoRewardPageStatus::WaitReveal);
    } else if (status == LottoRewardPageStatus::WaitReveal && !m_revealTweener.IsPlaying()) {
        // The playing check keeps the pulse from being started anew in every frame.
        m_revealTweener.Play();
    }
}

// Asked before an ad is shown, and also tells the player when it is too late. The limit itself
// already refuses: with stop_pick_time at 60, 61 seconds left pass and 60 do not.
bool UILottoReward::ShouldShowAds() {
    LottoData& data = LottoData::Instance();
    if (data.DrawDownTime() > data.stop_pick_time) return true;
    StartTask(LottoAlerts::ShowComesIn());
    return false;
}

void UILottoReward::OnMoreClicked() {
    LottoData& data = LottoData::Instance();
    // Checked a second time because the ad takes time, and the limit may have passed while it was
    // running.
    if (data.DrawDownTime() > data.stop_pick_time) {
        if (auto* tab = lotto.Get()) tab->StartPushToNormalNumsSelectPage();
    } else {
        StartTask(LottoAlerts::ShowComesIn());
    }
}

// The strings are the names under which the page's fields are bound. The helpers above skip an
// empty handle, so a field left out here shows up as a panel or label that never changes, not as
// an error.
void UILottoReward::Register(engine::ComponentRegistry& registry) {
    RegisterView<UILottoReward>(registry)
        .Field("RuleBtn", &UILottoReward::RuleBtn)
        .Field("JackpotLabel", &UILottoReward::JackpotLabel)
        .Field("RemindLabel", &UILottoReward::RemindLabel)
        .Field("DownTimeLabel", &UILottoReward::DownTimeLabel)
        .Field("DownTimePanel", &UILottoReward::DownTimePanel)
        .Field("RevealBtn", &UILottoReward::RevealBtn)
        .Field("SelectNumTitle", &UILottoReward::SelectNumTitle)
        .Field("AwardNumbersPanel", &UILottoReward::AwardNumbersPanel)
        .Field("YourNumsPanel", &UILottoReward::YourNumsPanel)
        .Field("PlayAgainBtn", &UILottoReward::PlayAgainBtn)
        .Field("MoreBtn", &UILottoReward::MoreBtn)
        .Field("LblMoreTitle", &UILottoReward::LblMoreTitle)
        .Field("drawMachineAnimation", &UILottoReward::drawMachineAnimation)
        .Field("AwardRemindPanel1", &UILottoReward::AwardRemindPanel1)
        .Field("AwardRemindPanel2", &UILottoReward::AwardRemindPanel2)
        .Field("AwardingRemindPanel", &UILottoReward::AwardingRemindPanel)
        .Field("UnawardRemindPanel", &UILottoReward::UnawardRemindPanel)
        .Field("CurrentLottoLabel", &UILottoReward::CurrentLottoLabel)
        .Field("NextLottoLabel", &UILottoReward::NextLottoLabel);
}

}  // namespace tindra

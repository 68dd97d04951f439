/*
 * Lets the player choose the lucky number next to the five normal ones and submits the finished
 * ticket. Taps change the selection in LottoData, and its change events come back through
 * OnReplaced, which keeps balls and label in step. Submission sends a snapshot of the selection,
 * applies the answer to LottoData and lets the tab open the page that fits the outcome. Any
 * failure other than a token error or a vanished page leads to a retry popup.
 */
#include "client/lotto/UILottoLuckyNumbers.h"

#include <exception>

#include "client/lotto/LottoAlerts.h"
#include "client/lotto/LottoBallButtons.h"
#include "client/lotto/LottoData.h"
#include "client/lotto/LottoServerManager.h"
#include "client/lotto/UILotto.h"
#include "client/net/TokenInvalidException.h"
#include "client/ui/RegisterView.h"
#include "client/ui/UIExtension.h"
#include "client/ui/UITipsPopup.h"
#include "client/ui/UIToastPopup.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ObjectGoneException.h"
#include "engine/ui/Button.h"

namespace tindra {

void UILottoLuckyNumbers::Start() {
    engine::GameObject* lucky = Owner().FindChild("LottoCard/SelectNumbers/SelecLuckyBall");
    SelecLuckyBall = lucky ? lucky->GetComponent<UILottoSelectBallBtn>() : nullptr;
    if (auto* button = lucky ? lucky->GetComponent<engine::Button>() : nullptr)
        UIExtension::AddButtonClickListenner(
            *button, [] { LottoData::Instance().RemoveLuckyBall(); }, *this, 0.0f);
    // The normal numbers were picked on the other page, before this one subscribed, so they are
    // copied by hand here; -1 marks an empty slot.
    LottoData& data = LottoData::Instance();
    for (int i = 0; i < LottoData::kNormalCount; ++i)
        if (auto* ball = SelectNormalBallList[static_cast<std::size_t>(i)]) {
            ball->setValue(data.currentSelectLottoList[i]);
            ball->SetSelected(data.currentSelectLottoList[i] != -1);
        }
    BindPage(LottoData::kLuckyValues);
    const int lucky_value = data.currentSelectLottoList[LottoSelection::kLuckyIndex];
    // A lucky number that is already chosen produces no event, so the handler is called directly
    // as if the slot had just changed from empty.
    if (lucky_value != -1) OnReplaced(LottoSelection::kLuckyIndex, -1, lucky_value);
    UpdateContinueLabel();
}

void UILottoLuckyNumbers::OnBallClick(UILottoBallBtn& ball) {
    // One lucky ball at a time: a second tap on the grid is ignored until the lucky slot is
    // emptied, when OnReplaced sets CurrentSelectBall back to null.
    if (CurrentSelectBall != nullptr) return;
    ball.SetSelected(true);
    CurrentSelectBall = &ball;
    if (SelecLuckyBall) {
        SelecLuckyBall->setValue(ball.Value());
        SelecLuckyBall->SetSelected(true);
    }
    LottoData::Instance().AddLuckyBall(ball.Value());
}

// Tapping a normal number here gives it up and goes back to the page where another can be chosen.
// The slot is found by the value on the ball, not by the ball's position.
void UILottoLuckyNumbers::OnSelectBallClick(int index) {
    UILottoSelectBallBtn* ball = SelectNormalBallList[static_cast<std::size_t>(index)];
    if (ball == nullptr) return;
    LottoData& data = LottoData::Instance();
    const int value = ball->value();
    for (int i = 0; i < LottoData::kNormalCount; ++i)
        if (data.currentSelectLottoList[i] == value) {
            data.RemoveNormalBall(i);
            break;
        }
    if (auto* tab = lotto.Get()) tab->PopToNormalNumsSelectPage();
}

// With no lucky number the button only fills one in, so the player sees it before a second press
// submits the ticket.
void UILottoLuckyNumbers::OnContinueClick() {
    LottoData& data = LottoData::Instance();
    if (data.LuckyBallIsEmpty())
        data.QuickPickLuckyBall();
    else
        StartTask(SubmitTicket());
}

// Slots below kNormalCount are the normal numbers and the other is the lucky one. An emptied
// normal slot loses its selected look but keeps its last value on the ball.
void UILottoLuckyNumbers::OnReplaced(int index, int /*oldValue*/, int newValue) {
    if (index < LottoData::kNormalCount) {
        if (auto* picked = SelectNormalBallList[static_cast<std::size_t>(index)]) {
            picked->SetSelected(newValue != -1);
            if (newValue != -1) picked->setValue(newValue);
        }
    } else if (newValue == -1) {
        if (SelecLuckyBall) SelecLuckyBall->SetSelected(false);
        if (CurrentSelectBall) CurrentSelectBall->SetSelected(false);
        CurrentSelectBall = nullptr;
    } else {
        // Looked up by value because a quick pick arrives without a tapped ball.
        CurrentSelectBall = GridBall(newValue);
        if (CurrentSelectBall) CurrentSelectBall->SetSelected(true);
        if (SelecLuckyBall) {
            SelecLuckyBall->setValue(newValue);
            SelecLuckyBall->SetSelected(true);
        }
    }
    UpdateContinueLabel();
}

void UILottoLuckyNumbers::UpdateContinueLabel() {
    LottoData& data = LottoData::Instance();
    SetContinueLabel(data.NormalBallIsFull() && !data.LuckyBallIsEmpty() ? kLooksFine : kQuickPick);
}

engine::Task<void> UILottoLuckyNumbers::SubmitTicket() {
    engine::Handle<UILottoLuckyNumbers> self(this);
    // Copied before the wait, so the numbers stored on acceptance are exactly those sent, even if
    // the selection changes meanwhile.
    const std::vector<int> ticket = LottoData::Instance().CurrentSelectLottoNums();
    bool retry = false;
    try {
        auto answer = co_await LottoServerManager::LottoNumberAsync(ticket);
        self.Require();
        switch (LottoServerManager::ApplyNumberAnswer(answer, ticket)) {
            case LottoSubmitOutcome::Accepted:
                if (auto* tab = lotto.Get()) tab->PushToAwardPage();
                // The selection is dropped only on acceptance; the other outcomes leave it in
                // place.
                LottoData::Instance().ClearCurrentLottoInfo();
                break;
            case LottoSubmitOutcome::Refused:
                // The selection stays; the server's own tickets are now the ones held.
                UIToastPopup::Show(answer.msg);
                // With no tickets held the award page would have nothing to show, so the player
                // stays here.
                if (!LottoData::Instance().number_list.empty())
                    if (auto* tab = lotto.Get()) tab->PushToAwardPage();
                break;
            case LottoSubmitOutcome::Closed:
                co_await LottoAlerts::ShowComesIn();
                // The player may take any time to dismiss the alert, so the page is checked again
                // before it navigates.
                self.Require();
                if (auto* tab = lotto.Get()) {
                    if (!LottoData::Instance().number_list.empty())
                        tab->PushToAwardPage();
                    else
                        tab->StartPushToNormalNumsSelectPage();
                }
                break;
        }
    } catch (const TokenInvalidException&) {
        co_return;
    } catch (const engine::ObjectGoneException&) {
        // Kept apart from the general handler below, so a page that has gone away is not treated
        // as a failed submission with a retry.
        throw;
    } catch (const std::exception& error) {
        engine::Debug::LogError(std::string("lotto ticket submission failed: ") + error.what());
        // A handler cannot contain co_await in C++, so the failure is only noted here and the
        // popup is awaited after the try block.
        retry = true;
    }
    if (!retry) co_return;
    // The popup can outlive the page, so the callback holds a handle and does nothing once the
    // page is gone. A retry starts over and reads the selection again.
    auto popup = co_await UITipsPopup::Show(E_UITipsPopupType::NetWork, [self] {
        if (auto* page = self.Get()) page->StartTask(page->SubmitTicket());
    });
    self.Require().networkPopup = popup;
}

void UILottoLuckyNumbers::Register(engine::ComponentRegistry& registry) {
    RegisterView<UILottoLuckyNumbers>(registry);
}

}  // namespace tindra

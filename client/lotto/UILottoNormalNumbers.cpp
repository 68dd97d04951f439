/*
 * Lets the player fill the normal slots of a ticket by tapping the grid or by a quick pick. Taps
 * only change the selection in LottoData; the balls are repainted when the change comes back
 * through OnReplaced, so manual and automatic picks share one path. Once the slots are full, the
 * continue button leads to the lucky number.
 */
#include "client/lotto/UILottoNormalNumbers.h"

#include "client/lotto/LottoBallButtons.h"
#include "client/lotto/LottoData.h"
#include "client/lotto/UILotto.h"
#include "client/lotto/UILottoRulePopup.h"
#include "client/state/LocalStorage.h"
#include "client/ui/RegisterView.h"
#include "engine/scene/GameObject.h"

namespace tindra {

void UILottoNormalNumbers::Start() {
    // Binding comes first because it subscribes to the selection: slot changes made by
    // InitLottoInfo then reach OnReplaced.
    BindPage(LottoData::kNormalValues);
    LottoData::Instance().InitLottoInfo();
    UpdateContinueLabel();
    if (!LocalStorage::IsNotShowLottoRulePopup())
        StartTask(UILottoRulePopup::Show(engine::Handle<engine::GameObject>(Owner().Parent())));
}

void UILottoNormalNumbers::OnBallClick(UILottoBallBtn& ball) {
    LottoData& data = LottoData::Instance();
    const int value = ball.Value();
    // Negative values are refused because -1 stands for an empty slot. A number already picked is
    // ignored rather than toggled off; it is removed through the row of picked balls.
    if (value < 0 || data.NormalBallIsFull()) return;
    for (int i = 0; i < LottoData::kNormalCount; ++i)
        if (data.currentSelectLottoList[i] == value) return;
    data.AddNormalBallWithValue(value);
}

void UILottoNormalNumbers::OnSelectBallClick(int index) {
    UILottoSelectBallBtn* ball = SelectNormalBallList[static_cast<std::size_t>(index)];
    // An emptied slot still carries its last value, since OnReplaced clears only its selected
    // state. Without this check a tap on it could remove the same number from another slot.
    if (ball == nullptr || !ball->Selected()) return;
    LottoData& data = LottoData::Instance();
    const int value = ball->value();
    for (int i = 0; i < LottoData::kNormalCount; ++i)
        if (data.currentSelectLottoList[i] == value) {
            data.RemoveNormalBall(i);
            return;
        }
}

void UILottoNormalNumbers::OnContinueClick() {
    LottoData& data = LottoData::Instance();
    if (!data.NormalBallIsFull()) {
        data.QuickPickLottoInfo();
        return;
    }
    if (auto* tab = lotto.Get()) tab->PushToLuckyNumsSelectPage();
}

void UILottoNormalNumbers::OnReplaced(int index, int oldValue, int newValue) {
    if (index < LottoData::kNormalCount) {
        // The old grid ball goes dark before the new one lights up, so a slot changing from 7 to
        // 12 leaves only 12 lit, and a slot rewritten with the same value stays lit.
        if (oldValue != -1)
            if (auto* old = GridBall(oldValue)) old->SetSelected(false);
        UILottoSelectBallBtn* picked = SelectNormalBallList[static_cast<std::size_t>(index)];
        if (newValue == -1) {
            if (picked) picked->SetSelected(false);
        } else {
            if (auto* grid = GridBall(newValue)) grid->SetSelected(true);
            if (picked) {
                picked->SetSelected(true);
                picked->setValue(newValue);
            }
        }
    }
    // Changes of the lucky slot paint nothing here and only get this far.
    UpdateContinueLabel();
}

void UILottoNormalNumbers::UpdateContinueLabel() {
    SetContinueLabel(LottoData::Instance().NormalBallIsFull() ? kContinue : kQuickPick);
}

void UILottoNormalNumbers::Register(engine::ComponentRegistry& registry) {
    RegisterView<UILottoNormalNumbers>(registry);
}

}  // namespace tindra

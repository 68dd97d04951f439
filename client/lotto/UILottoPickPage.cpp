/*
 * Gives the two picking pages their common wiring: it finds the balls by name, routes taps to the
 * virtual handlers and passes on changes of the shared selection. Awake collects the picked balls,
 * and the derived Start then calls BindPage, which needs that list. What a tap or a change means
 * is left to the derived page.
 */
#include "client/lotto/UILottoPickPage.h"

#include "client/lotto/LottoBallButtons.h"
#include "client/lotto/LottoData.h"
#include "client/lotto/UILottoRulePopup.h"
#include "client/ui/UIExtension.h"
#include "client/ui/UIManager.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace tindra {

namespace {
constexpr const char* kSelectedBallPath = "LottoCard/SelectNumbers/SelecNormalBall";
constexpr const char* kGridBallPath = "LottoCard/Panel/UILettoBallBtn_";
}  // namespace

void UILottoPickPage::Awake() {
    // Object names count from 1 and the list from 0, so the ball ending in 1 lands at index 0. A
    // missing ball is stored as null to keep the later ones aligned with their slots.
    for (int i = 1; i <= LottoData::kNormalCount; ++i) {
        engine::GameObject* ball = Owner().FindChild(kSelectedBallPath + std::to_string(i));
        SelectNormalBallList.push_back(ball ? ball->GetComponent<UILottoSelectBallBtn>() : nullptr);
    }
}

// Grid names use the value itself, starting at 0, so no offset is applied.
UILottoBallBtn* UILottoPickPage::GridBall(int value) const {
    engine::GameObject* ball = Owner().FindChild(kGridBallPath + std::to_string(value));
    return ball ? ball->GetComponent<UILottoBallBtn>() : nullptr;
}

void UILottoPickPage::BindPage(int gridValues) {
    if (auto* button = RuleBtn.Get())
        UIExtension::AddButtonClickListenner(
            *button, [] { UILottoRulePage::Open(); }, *this);
    if (auto* button = ContinueBtn.Get())
        UIExtension::AddButtonClickListenner(
            *button, [this] { OnContinueClick(); }, *this);
    // gridValues is a count: the grid covers 0 up to gridValues - 1, and values without a ball or
    // button are skipped.
    for (int value = 0; value < gridValues; ++value) {
        UILottoBallBtn* ball = GridBall(value);
        auto* button = ball ? ball->Owner().GetComponent<engine::Button>() : nullptr;
        if (button == nullptr) continue;
        // The click handler keeps a handle, so a tap does nothing if the ball object no longer
        // exists.
        engine::Handle<UILottoBallBtn> handle(ball);
        UIExtension::AddButtonClickListenner(
            *button,
            [this, handle] {
                if (auto* tapped = handle.Get()) OnBallClick(*tapped);
            },
            *this, 0.0f);
    }
    for (std::size_t i = 0; i < SelectNormalBallList.size(); ++i) {
        auto* ball = SelectNormalBallList[i];
        auto* button = ball ? ball->Owner().GetComponent<engine::Button>() : nullptr;
        if (button != nullptr)
            UIExtension::AddButtonClickListenner(
                *button, [this, i] { OnSelectBallClick(static_cast<int>(i)); }, *this, 0.0f);
    }
    // Only changes from this point on are reported. Whatever the selection already holds must be
    // painted by the derived page.
    m_Replaced = LottoData::Instance().currentSelectLottoList.OnReplaced.Subscribe(
        [this](int index, int oldValue, int newValue) { OnReplaced(index, oldValue, newValue); });
    // Written once at binding; a later change of the issue does not update this title.
    if (auto* label = LottoIssueLabel.Get())
        label->SetText("Your Numbers  <color=#CCCCCC>-  " + LottoData::Instance().issue + "</color>");
}

// Does nothing when the button, its child named Text or the text component is missing.
void UILottoPickPage::SetContinueLabel(const std::string& text) {
    auto* button = ContinueBtn.Get();
    engine::GameObject* label = button ? button->Owner().FindChild("Text") : nullptr;
    if (auto* labelText = label ? label->GetComponent<engine::Text>() : nullptr) labelText->SetText(text);
}

}  // namespace tindra

#pragma once

#include <string>
#include <vector>

#include "client/lotto/UILottoSubPage.h"
#include "engine/core/Subscription.h"

namespace tindra {

class UILottoBallBtn;
class UILottoSelectBallBtn;

/// What the two picking pages share: the issue title, the five picked balls, the number grid, the rule
/// and continue buttons, and the observation of the ticket being picked.
class UILottoPickPage : public UILottoSubPage {
public:
    static constexpr const char* kContinue = "Continue";
    static constexpr const char* kQuickPick = "Quick Pick";
    static constexpr const char* kLooksFine = "Looks Fine";

    engine::Handle<engine::Text> LottoIssueLabel;
    engine::Handle<engine::Button> RuleBtn;
    engine::Handle<engine::Button> ContinueBtn;
    std::vector<UILottoSelectBallBtn*> SelectNormalBallList;

    /// The grid ball of `value`, or null.
    UILottoBallBtn* GridBall(int value) const;

    template <typename T>
    static void BindFields(engine::ComponentType<T>& type) {
        UIBase::BindFields(type);
        type.Field("LottoIssueLabel", &UILottoPickPage::LottoIssueLabel)
            .Field("RuleBtn", &UILottoPickPage::RuleBtn)
            .Field("ContinueBtn", &UILottoPickPage::ContinueBtn);
    }

protected:
    void Awake() override;
    /// Binds the buttons, the grid and the picked balls, and starts observing the ticket.
    void BindPage(int gridValues);
    void SetContinueLabel(const std::string& text);

    virtual void OnBallClick(UILottoBallBtn& ball) = 0;
    virtual void OnSelectBallClick(int index) = 0;
    virtual void OnContinueClick() = 0;
    virtual void OnReplaced(int index, int oldValue, int newValue) = 0;

private:
    engine::Subscription m_Replaced;
};

}  // namespace tindra

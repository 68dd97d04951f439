/*
 * Fills the two rules windows of the spin when they wake. The full page reads the shared wheel
 * data once and turns it into one text block and a list of odds rows, so an open page does not
 * follow later changes of the grid or the cost. The short popup only wires its close button. Both
 * pass their close taps through the same time guard, each with its own stamp.
 */
#include "client/spin/UISpinRulePage.h"

#include "client/spin/SpinRules.h"
#include "client/spin/WheelData.h"
#include "client/ui/RegisterView.h"
#include "engine/assets/Resources.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace tindra {

namespace {

// The close buttons ignore a second tap within half a second.
bool Guarded(double& last) {
    double now = engine::Time::RealtimeSinceStartup();
    // A negative stamp means no tap yet, so the first one passes. Ignored taps leave the stamp
    // alone: of taps at 1.0, 1.3 and 1.6 s the second is dropped and the third passes.
    if (last >= 0 && now - last < 0.5) return true;
    last = now;
    return false;
}

}  // namespace

void UIRuleItem::Register(engine::ComponentRegistry& registry) {
    RegisterView<UIRuleItem>(registry)
        .Field("LblTitle", &UIRuleItem::LblTitle)
        .Field("LblValue", &UIRuleItem::LblValue)
        .Field("LblRate", &UIRuleItem::LblRate);
}

void UIRuleItem::InitRuleItem(const std::string& title, const std::string& value, const std::string& rate) {
    if (engine::Text* text = LblTitle.Get()) text->SetText(title);
    if (engine::Text* text = LblValue.Get()) text->SetText(value);
    if (engine::Text* text = LblRate.Get()) text->SetText(rate);
}

void UISpinRulePage::Register(engine::ComponentRegistry& registry) {
    RegisterView<UISpinRulePage>(registry)
        .Field("closeBtn", &UISpinRulePage::closeBtn)
        .Field("RuleItem", &UISpinRulePage::RuleItem)
        .Field("RuleList", &UISpinRulePage::RuleList)
        .Field("LblRuleInfo", &UISpinRulePage::LblRuleInfo);
}

engine::Task<void> UISpinRulePage::Open() {
    co_await UIBase::OpenUIAsync<UISpinRulePage>();
}

void UISpinRulePage::Awake() {
    UIBasePage::Awake();
    if (engine::Button* button = closeBtn.Get())
        m_Close = button->OnClick().Subscribe([this] {
            if (!Guarded(m_LastClose)) Close();
        });
    WheelData& data = WheelData::Instance();
    // With no grid loaded yet the page still opens, built from an empty list.
    std::vector<WheelGridInfo> grid = data.gridListInfo.value_or(std::vector<WheelGridInfo>{});
    if (engine::Text* text = LblRuleInfo.Get())
        text->SetText(SpinRules::RuleInfo(grid, data.TokenSpinCost.Value()));
    // Checked after the rule text is set, so a view without a list or row template still shows the
    // text.
    if (RuleList.Get() == nullptr || RuleItem.empty()) return;
    for (const SpinRuleRow& row : SpinRules::Rows(grid)) {
        engine::GameObject* created = engine::Resources::Instantiate(RuleItem, RuleList).Get();
        if (UIRuleItem* item = created ? created->GetComponent<UIRuleItem>() : nullptr)
            item->InitRuleItem(row.title, row.value, row.rate);
    }
}

void UISpinRulePop::Register(engine::ComponentRegistry& registry) {
    RegisterView<UISpinRulePop>(registry).Field("closeBtn", &UISpinRulePop::closeBtn);
}

engine::Task<void> UISpinRulePop::Open() {
    co_await UIBase::OpenUIAsync<UISpinRulePop>();
}

void UISpinRulePop::Awake() {
    UIBasePage::Awake();
    if (engine::Button* button = closeBtn.Get())
        m_Close = button->OnClick().Subscribe([this] {
            if (!Guarded(m_LastClose)) Close();
        });
}

}  // namespace tindra

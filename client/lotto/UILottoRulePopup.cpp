/*
 * Fills the two views of the lotto prize rules: the popup writes them all into one text, the page
 * creates a row for each rule. Both take the rules from LottoData when they open and sort them
 * there before showing them. The popup also stores the "do not show again" choice when it is
 * closed with its button, while the page only displays.
 */
#include "client/lotto/UILottoRulePopup.h"

#include "client/lotto/LottoData.h"
#include "client/lotto/LottoRuleTexts.h"
#include "client/state/LocalStorage.h"
#include "client/ui/RegisterView.h"
#include "client/ui/UIExtension.h"
#include "client/ui/UIManager.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace tindra {

namespace {

// Sets the text of a named child; a child that is missing or has no Text is skipped, so a changed
// template loses a label but not the whole row.
void SetChildText(engine::GameObject& row, const char* name, const std::string& text) {
    engine::GameObject* child = row.FindChild(name);
    if (auto* label = child ? child->GetComponent<engine::Text>() : nullptr) label->SetText(text);
}

}  // namespace

engine::Task<void> UILottoRulePopup::Show(engine::Handle<engine::GameObject> parent) {
    co_await UIManager::OpenUIAsync<UILottoRulePopup>(parent);
}

void UILottoRulePopup::OnOpen() {
    UIBasePopup::OnOpen();
    engine::GameObject* button = Owner().FindChild("Panel/ContinueBtn");
    if (auto* continueButton = button ? button->GetComponent<engine::Button>() : nullptr) {
        ContinueBtn = continueButton;
        UIExtension::AddButtonClickListenner(
            *continueButton, [this] { OnContinueClick(); }, *this);
    }
    AwakeAnimation();
    // A reference, not a copy: the sort reorders the list held by LottoData, so later readers find
    // it highest first too.
    auto& rules = LottoData::Instance().reward_rules;
    LottoRuleTexts::SortHighestFirst(rules);
    if (auto* content = RuleContent.Get()) content->SetText(LottoRuleTexts::PopupContent(rules));
}

void UILottoRulePopup::OnContinueClick() {
    // A further tap after closing must not store the toggle again.
    if (IsClosed()) return;
    // Stored before Close(), while the toggle can still be read. The value is written either way,
    // so an unticked toggle also clears an earlier choice.
    if (auto* toggle = BtnShowRule.Get()) LocalStorage::SetIsNotShowLottoRulePopup(toggle->IsOn());
    Close();
}

void UILottoRulePopup::Register(engine::ComponentRegistry& registry) {
    RegisterView<UILottoRulePopup>(registry)
        .Field("ContinueBtn", &UILottoRulePopup::ContinueBtn)
        .Field("BtnShowRule", &UILottoRulePopup::BtnShowRule)
        .Field("RuleContent", &UILottoRulePopup::RuleContent);
}

// Runs the opening in the UI manager's scope, so the caller need not wait or stay alive. Without a
// manager nothing opens.
void UILottoRulePage::Open() {
    UIManager* manager = UIManager::Instance();
    if (manager == nullptr) return;
    engine::Spawn(manager->Scope(), OpenAsync());
}

engine::Task<void> UILottoRulePage::OpenAsync() {
    co_await UIManager::OpenUIAsync<UILottoRulePage>();
}

void UILottoRulePage::OnOpen() {
    UIBasePage::OnOpen();
    if (auto* button = closeBtn.Get())
        UIExtension::AddButtonClickListenner(
            *button, [this] { Close(); }, *this);
    auto& rules = LottoData::Instance().reward_rules;
    LottoRuleTexts::SortHighestFirst(rules);
    engine::GameObject* list = RuleList.Get();
    if (list == nullptr) return;
    for (const LottoRewardRuleInfo& rule : rules) {
        engine::GameObject* created =
            engine::Resources::Instantiate(RuleItem, engine::Handle<engine::GameObject>(list)).Get();
        // All rows use the same template, so the first failure ends the loop; trying the others
        // would only repeat the log line.
        if (created == nullptr) {
            engine::Debug::LogError("lotto rule row template " + RuleItem + " is missing");
            return;
        }
        engine::GameObject& row = *created;
        // A rule with match_num 0 is the level without a prize: it reads "None" and "0" whatever
        // its reward fields hold, but still shows its rate.
        const bool prize = rule.match_num != 0;
        SetChildText(row, "LblMatches", LottoRuleTexts::PageMatches(rule.match_num));
        SetChildText(row, "LblAwardType", !prize ? "None" : rule.reward_type == 1 ? "Cash" : "Prize Tokens");
        SetChildText(row, "LblAwardValue", prize ? LottoRuleTexts::Amount(rule.reward) : "0");
        SetChildText(row, "LblRate", rule.rate);
    }
}

void UILottoRulePage::Register(engine::ComponentRegistry& registry) {
    RegisterView<UILottoRulePage>(registry)
        .Field("closeBtn", &UILottoRulePage::closeBtn)
        .Field("RuleItem", &UILottoRulePage::RuleItem)
        .Field("RuleList", &UILottoRulePage::RuleList)
        .Field("LblRuleInfo", &UILottoRulePage::LblRuleInfo);
}

}  // namespace tindra

/*
 * Turns history records into the cells of the records page and wires their buttons. Awake hooks up
 * the clicks, and Start lays out texts, groups and icon from `info`; a history cell with no `info`
 * keeps what its template shows. The clicks lead out of the cell: to a tab of the main page, the
 * feedback page, the clipboard, or a cash-out form opened through MallPages. Register ties the
 * fields to the names that templates use, so those strings and the members must stay in step.
 */
#include "client/mall/MallRecordCells.h"

#include "client/account/UIFeedback.h"
#include "client/core/E_MainUI.h"
#include "client/core/Format.h"
#include "client/mall/MallCards.h"
#include "client/mall/MallPages.h"
#include "client/mall/MallTexts.h"
#include "client/mall/UICopyTipPopup.h"
#include "client/mall/UIMallRecordList.h"
#include "client/ui/UIExtension.h"
#include "client/ui/UIManager.h"
#include "client/ui/main/UIMainPage.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/async/Awaitables.h"
#include "engine/platform/Clipboard.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace tindra {

namespace {

// Counted from the moment UICopyTipPopup::Show hands back the tip, not from the click, so time
// spent waiting for the popup to open doesn't shorten it.
constexpr int kCopiedTipMs = 1000;

// A handle that resolves to null is skipped, so a template may leave a text out without breaking
// the cell.
void PutCellText(engine::Handle<engine::Text> text, const std::string& value) {
    if (auto* shown = text.Get()) shown->SetText(value);
}

// `owner` is the cell itself, passed along with the listener; several of the actions capture the
// cell's `this`, so they must not be tied to anything that outlives it.
void BindCellClick(engine::Handle<engine::Button> button, engine::Component& owner,
                   std::function<void()> action) {
    if (auto* shown = button.Get()) UIExtension::AddButtonClickListenner(*shown, std::move(action), owner);
}

std::string PlusDollars(float dollars) {
    return Format::Composite("+ ${0}", dollars);
}

// The two lookups are independent: with the records page already gone the tab still switches, and
// with no main page the records still close.
void CloseRecordsForTab(E_MainUI tab) {
    if (auto* records = UIManager::FindUI<UIMallRecordList>()) records->Close();
    if (auto* main = UIManager::FindUI<UIMainPage>()) main->SwitchTo(tab);
}

// Takes `name` by value because the coroutine goes on after the click handler has returned. The
// tip is held as a handle and looked up again after the delay, since it may have been closed in
// the meantime.
engine::Task<void> ShowCopied(std::string name) {
    auto tip = co_await UICopyTipPopup::Show(
        Format::Composite("Your {0} claim code has been copied successful", name));
    co_await engine::Delay(kCopiedTipMs);
    if (auto* shown = tip.Get()) shown->Close();
}

}  // namespace

void UIMallRecordPlayToWin::Awake() {
    BindCellClick(scratchButton, *this, [] { CloseRecordsForTab(E_MainUI::UIScratcher); });
    BindCellClick(spinButton, *this, [] { CloseRecordsForTab(E_MainUI::UISpin); });
    BindCellClick(lottoButton, *this, [] { CloseRecordsForTab(E_MainUI::UILotto); });
    BindCellClick(raffleButton, *this, [] { CloseRecordsForTab(E_MainUI::UIRaffle); });
}

void UIMyRedeemCashCompleteCell::Start() {
    if (!info) return;
    PutCellText(valueText, PlusDollars(info->cash));
    PutCellText(dateText, info->redeem_cash_success_date);
}

// The contact button needs no record, so it works even when `info` is empty.
void UIMyRedeemCashHandleCell::Awake() {
    BindCellClick(contactButton, *this, [] { UIFeedback::Open(); });
}

void UIMyRedeemCashHandleCell::Start() {
    if (info) PutCellText(valueText, PlusDollars(info->cash));
}

void UIMyRewardCell::Awake() {
    BindCellClick(copyButton, *this, [this] { OnCopy(); });
}

// Any nonzero `redeem_status` counts as issued, so the review group and the copy group are never
// both switched on here. For example, status 0 shows the review group and status 1 the code with
// its copy button.
void UIMyRewardCell::Start() {
    if (!info) return;
    const bool issued = info->redeem_status != 0;
    if (auto* group = reviewGroup.Get()) group->SetActive(!issued);
    if (auto* group = copyGroup.Get()) group->SetActive(issued);
    if (auto* image = icon.Get()) {
        // Only the two gift card types go through the card lookup, so the icon of any other type
        // stays as it is. The image's present sprite is handed in along with type and value.
        MallCards cards{amazonSprite, purlowRedSprite, purlowBlueSprite, nullptr};
        if (info->type == kRewardAmazon || info->type == kRewardPurlow)
            image->SetSprite(cards.For(info->type, info->value, image->GetSprite()));
    }
    if (auto* text = valueText.Get()) {
        text->SetText(MallTexts::Dollars(info->value));
        text->SetColor(engine::Color::White());
    }
    // Shortened for display only; OnCopy puts the full key on the clipboard.
    PutCellText(codeText, MallTexts::ShortCode(info->key));
}

// The tip's task is started on the UI manager rather than on this cell, so closing the records
// page during the delay doesn't tie the tip's closing to the cell. Without a manager the code is
// still copied, just with no tip.
void UIMyRewardCell::OnCopy() {
    if (!info) return;
    engine::Clipboard::SetText(info->key);
    if (UIManager* manager = UIManager::Instance()) manager->StartTask(ShowCopied(info->name));
}

void UIMyPayPalRewardCell::Awake() {
    // Reads `info` at the click, not when the listener is added, because Awake can run before the
    // page has filled the cell. The record's id and value go along so that the form can refer back
    // to this redemption.
    BindCellClick(cashOutButton, *this, [this] {
        if (info) MallPages::OpenCashOutForReward(info->id, info->value);
    });
    BindCellClick(contactButton, *this, [] { UIFeedback::Open(); });
}

void UIMyPayPalRewardCell::Start() {
    if (!info) return;
    PutCellText(valueText, MallTexts::Dollars(info->value));
    // The date is written for status 1 (paid) alone; with 0 or 2 the date text keeps its template
    // content.
    if (info->redeem_cash_status == 1) PutCellText(dateText, info->redeem_cash_success_date);
}

void UIMallRecordPlayToWin::Register(engine::ComponentRegistry& registry) {
    registry.Register<UIMallRecordPlayToWin>("UIMallRecordPlayToWin")
        .Field("scratchButton", &UIMallRecordPlayToWin::scratchButton)
        .Field("spinButton", &UIMallRecordPlayToWin::spinButton)
        .Field("lottoButton", &UIMallRecordPlayToWin::lottoButton)
        .Field("raffleButton", &UIMallRecordPlayToWin::raffleButton);
}

void UIMyRedeemCashCompleteCell::Register(engine::ComponentRegistry& registry) {
    registry.Register<UIMyRedeemCashCompleteCell>("UIMyRedeemCashCompleteCell")
        .Field("valueText", &UIMyRedeemCashCompleteCell::valueText)
        .Field("dateText", &UIMyRedeemCashCompleteCell::dateText)
        .Field("topLine", &UIMyRedeemCashCompleteCell::topLine)
        .Field("bottomLine", &UIMyRedeemCashCompleteCell::bottomLine);
}

void UIMyRedeemCashHandleCell::Register(engine::ComponentRegistry& registry) {
    registry.Register<UIMyRedeemCashHandleCell>("UIMyRedeemCashHandleCell")
        .Field("contactButton", &UIMyRedeemCashHandleCell::contactButton)
        .Field("valueText", &UIMyRedeemCashHandleCell::valueText)
        .Field("topLine", &UIMyRedeemCashHandleCell::topLine)
        .Field("bottomLine", &UIMyRedeemCashHandleCell::bottomLine);
}

void UIMyRewardCell::Register(engine::ComponentRegistry& registry) {
    registry.Register<UIMyRewardCell>("UIMyRewardCell")
        .Field("icon", &UIMyRewardCell::icon)
        .Field("valueText", &UIMyRewardCell::valueText)
        .Field("codeText", &UIMyRewardCell::codeText)
        .Field("copyButton", &UIMyRewardCell::copyButton)
        .Field("copyGroup", &UIMyRewardCell::copyGroup)
        .Field("reviewGroup", &UIMyRewardCell::reviewGroup)
        .Field("amazonSprite", &UIMyRewardCell::amazonSprite)
        .Field("purlowRedSprite", &UIMyRewardCell::purlowRedSprite)
        .Field("purlowBlueSprite", &UIMyRewardCell::purlowBlueSprite);
}

void UIMyPayPalRewardCell::Register(engine::ComponentRegistry& registry) {
    registry.Register<UIMyPayPalRewardCell>("UIMyPayPalRewardCell")
        .Field("valueText", &UIMyPayPalRewardCell::valueText)
        .Field("dateText", &UIMyPayPalRewardCell::dateText)
        .Field("cashOutButton", &UIMyPayPalRewardCell::cashOutButton)
        .Field("contactButton", &UIMyPayPalRewardCell::contactButton);
}

}  // namespace tindra

/*
 * Lists the player's past cash-outs and reward redemptions in two tabs, fetching a tab's records
 * when it is first shown. SelectTab switches the visible group and, on a first visit, adds the
 * play-to-win block and starts LoadCash or LoadRewards. Both loaders fetch through FetchRecords,
 * pick a cell template by each record's status, hand the record to the cell and move the block
 * below the cells. The two request flags keep later tab switches from loading again.
 */
#include "client/mall/UIMallRecordList.h"

#include "client/mall/MallCards.h"
#include "client/mall/MallRecordCells.h"
#include "client/mall/MallServerManager.h"
#include "client/mall/MallTexts.h"
#include "client/net/TokenInvalidException.h"
#include "client/ui/RegisterView.h"
#include "client/ui/UIExtension.h"
#include "client/ui/UITipsPopup.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"

namespace tindra {

namespace {

// The values of redeem_cash_status that LoadRewards tells apart; a PayPal reward with another
// value gets no cell. LoadCash tests only for zero or non-zero.
enum PayPalStatus { kProcessing = 0, kPaid = 1, kWaitingForDetails = 2 };

void ColourTabLabel(engine::Handle<engine::Text> label, bool selected) {
    if (auto* text = label.Get()) text->SetColor(selected ? MallTexts::kViolet : MallTexts::kGrey);
}

// The play-to-win block is added before the records, so new cells land after it; without this move
// it would stay above them.
void MoveBlockToEnd(engine::Handle<engine::GameObject> block) {
    if (auto* object = block.Get()) object->SetAsLastSibling();
}

// The records to list, or none: a refused token (the re-login popup has taken over), or a failed fetch,
// for which the network tips are shown while the list is still there.
template <typename Record>
engine::Task<std::optional<std::vector<Record>>> FetchRecords(
    engine::Handle<UIMallRecordList> self, engine::Task<std::optional<std::vector<Record>>> request,
    std::string what) {
    std::optional<std::vector<Record>> records;
    bool failed = false;
    try {
        // The loaders pass the task in unawaited, so an exception it carries surfaces here and
        // both share one way of handling it.
        records = co_await std::move(request);
    } catch (const TokenInvalidException&) {
        co_return std::nullopt;
    } catch (const std::exception& error) {
        engine::Debug::LogError(what + " records request failed: " + error.what());
        // co_await is not allowed in a catch block, so the tips have to wait until after it.
        failed = true;
    }
    // Checked before the tips, so a list that was closed meanwhile does not bring up a popup.
    self.Require();
    if (!failed) co_return records;
    co_await UITipsPopup::Show(E_UITipsPopupType::NetWork);
    co_return std::nullopt;
}

}  // namespace

void UIMallRecordList::Awake() {
    if (auto* button = cashTabButton.Get())
        UIExtension::AddButtonClickListenner(
            *button, [this] { SelectTab(kCashTab); }, *this);
    if (auto* button = rewardTabButton.Get())
        UIExtension::AddButtonClickListenner(
            *button, [this] { SelectTab(kRewardTab); }, *this);
    if (auto* button = backButton.Get())
        UIExtension::AddButtonClickListenner(
            *button, [this] { Close(); }, *this);
}

void UIMallRecordList::Start() {
    // currentSelectIndex starts at -1, so this call passes the same-tab check and loads the cash
    // records.
    SelectTab(kCashTab);
}

void UIMallRecordList::SelectTab(int index) {
    if (index == currentSelectIndex) return;
    currentSelectIndex = index;
    // Any index other than kCashTab is shown as the reward tab.
    const bool cash = index == kCashTab;
    if (auto* group = cashGroup.Get()) group->SetActive(cash);
    if (auto* group = rewardGroup.Get()) group->SetActive(!cash);
    ColourTabLabel(cashLabel, cash);
    ColourTabLabel(rewardLabel, !cash);
    if (auto* line = selectLine.Get()) {
        // Only x changes, to -180 under the cash label or 180 under the reward label; y keeps the
        // template's value.
        engine::Vector2 at = line->Transform().AnchoredPosition();
        at.x = cash ? kCashLineX : kRewardLineX;
        line->Transform().SetAnchoredPosition(at);
    }
    // A reference, so that the assignment below marks the chosen tab's own flag. It is set before
    // the request starts and stays set if that fails, so switching back and forth sends no second
    // request.
    bool& loaded = cash ? isRequestCashList : isRequestRewardList;
    if (loaded) return;
    loaded = true;
    engine::Handle<engine::GameObject> content = cash ? cashContent : rewardContent;
    // Added before the request so the tab is not blank while it waits. If the template is missing,
    // the stored handle is empty and MoveBlockToEnd does nothing.
    engine::GameObject* block = AddCell(playToWinTemplate, content);
    (cash ? cashPlayToWin : rewardPlayToWin) = engine::Handle<engine::GameObject>(block);
    SetTopInset(content, kEmptyTopInset);
    StartTask(cash ? LoadCash() : LoadRewards());
}

// Returns null after logging when the template cannot be instantiated, so callers must test the
// result before using it.
engine::GameObject* UIMallRecordList::AddCell(const std::string& templatePath,
                                              engine::Handle<engine::GameObject> content) {
    engine::GameObject* cell = engine::Resources::Instantiate(templatePath, content).Get();
    if (cell == nullptr) engine::Debug::LogError("no record template " + templatePath);
    return cell;
}

void UIMallRecordList::SetTopInset(engine::Handle<engine::GameObject> content, float inset) {
    auto* object = content.Get();
    auto* layout = object ? object->GetComponent<engine::LayoutGroup>() : nullptr;
    if (layout == nullptr) return;
    // The padding is a copy: the top is changed in it and the whole is written back, which keeps
    // the other three sides as the template has them.
    engine::RectOffset padding = layout->Padding();
    padding.top = inset;
    layout->SetPadding(padding);
}

engine::Task<void> UIMallRecordList::LoadCash() {
    engine::Handle<UIMallRecordList> self(this);
    std::optional<std::vector<MallCashRedeemHistoryInfo>> records =
        co_await FetchRecords(self, MallServerManager::RequestRedeemCashHistoryAsync(), "cash");
    // FetchRecords makes no check of the page when the token is refused, and may have waited on
    // the tips, so the page is checked again before its members are used.
    self.Require();
    // A failed fetch and an empty history end alike: the empty picture, the 530 inset and the lone
    // block stay.
    if (!records || records->empty()) co_return;
    SetTopInset(cashContent, kFilledTopInset);
    if (auto* empty = cashEmpty.Get()) empty->SetActive(false);
    bool first = true;
    for (const MallCashRedeemHistoryInfo& record : *records) {
        // Only status 0 counts as pending here; 1, 2 or any other value gets the paid cell.
        const bool paid = record.redeem_cash_status != 0;
        engine::GameObject* cell = AddCell(paid ? cashPaidTemplate : cashPendingTemplate, cashContent);
        // A break rather than a return, so the block still moves below the cells already added.
        if (cell == nullptr) break;
        engine::Handle<engine::GameObject> topLine;
        // The component found on the cell decides where the record goes. Both kinds offer their
        // own topLine, which is collected here so that one line below can treat them alike.
        if (auto* complete = cell->GetComponent<UIMyRedeemCashCompleteCell>()) {
            complete->info = record;
            topLine = complete->topLine;
        } else if (auto* pending = cell->GetComponent<UIMyRedeemCashHandleCell>()) {
            pending->info = record;
            topLine = pending->topLine;
        }
        // Only the first cell shows its top line. A cell with neither component has no line to
        // show but still uses up the first place.
        if (auto* line = topLine.Get()) line->SetActive(first);
        first = false;
    }
    MoveBlockToEnd(cashPlayToWin);
}

engine::Task<void> UIMallRecordList::LoadRewards() {
    engine::Handle<UIMallRecordList> self(this);
    std::optional<std::vector<MallRewardRedeemHistoryInfo>> records =
        co_await FetchRecords(self, MallServerManager::RequestRedeemRewardHistoryAsync(), "reward");
    self.Require();
    if (!records || records->empty()) co_return;
    SetTopInset(rewardContent, kFilledTopInset);
    if (auto* empty = rewardEmpty.Get()) empty->SetActive(false);
    for (const MallRewardRedeemHistoryInfo& record : *records) {
        // Stays null for a PayPal record with an unknown status, which is then skipped. Gift cards
        // ignore the status: a gift card with status 2 uses giftCardTemplate, a PayPal reward with
        // status 2 uses paypalWaitingTemplate.
        const std::string* path = nullptr;
        if (record.type != kRewardPayPal)
            path = &giftCardTemplate;
        else if (record.redeem_cash_status == kProcessing)
            path = &paypalProcessingTemplate;
        else if (record.redeem_cash_status == kPaid)
            path = &paypalPaidTemplate;
        else if (record.redeem_cash_status == kWaitingForDetails)
            path = &paypalWaitingTemplate;
        if (path != nullptr) {
            // Unlike in LoadCash, a missing template costs only this record; the loop goes on, as
            // the next one may use another template.
            if (engine::GameObject* cell = AddCell(*path, rewardContent)) {
                if (auto* gift = cell->GetComponent<UIMyRewardCell>()) gift->info = record;
                if (auto* paypal = cell->GetComponent<UIMyPayPalRewardCell>()) paypal->info = record;
            }
        }
        // Repeated after each record, skipped ones included, so the block is at the bottom at
        // every step.
        MoveBlockToEnd(rewardPlayToWin);
    }
}

void UIMallRecordList::Register(engine::ComponentRegistry& registry) {
    RegisterView<UIMallRecordList>(registry)
        .Field("cashLabel", &UIMallRecordList::cashLabel)
        .Field("rewardLabel", &UIMallRecordList::rewardLabel)
        .Field("cashTabButton", &UIMallRecordList::cashTabButton)
        .Field("rewardTabButton", &UIMallRecordList::rewardTabButton)
        .Field("selectLine", &UIMallRecordList::selectLine)
        .Field("cashGroup", &UIMallRecordList::cashGroup)
        .Field("rewardGroup", &UIMallRecordList::rewardGroup)
        .Field("cashContent", &UIMallRecordList::cashContent)
        .Field("rewardContent", &UIMallRecordList::rewardContent)
        .Field("cashEmpty", &UIMallRecordList::cashEmpty)
        .Field("rewardEmpty", &UIMallRecordList::rewardEmpty)
        .Field("backButton", &UIMallRecordList::backButton)
        .Field("playToWinTemplate", &UIMallRecordList::playToWinTemplate)
        .Field("giftCardTemplate", &UIMallRecordList::giftCardTemplate)
        .Field("paypalProcessingTemplate", &UIMallRecordList::paypalProcessingTemplate)
        .Field("paypalPaidTemplate", &UIMallRecordList::paypalPaidTemplate)
        .Field("paypalWaitingTemplate", &UIMallRecordList::paypalWaitingTemplate)
        .Field("cashPendingTemplate", &UIMallRecordList::cashPendingTemplate)
        .Field("cashPaidTemplate", &UIMallRecordList::cashPaidTemplate);
}

}  // namespace tindra

/*
 * Collects a payee's name and e-mail and sends a PayPal cash-out, either from the cash balance or
 * for a redeemed PayPal reward. Awake feeds each input into an observable; Start picks the mode by
 * `from`, shows that mode's parts and subscribes watchers that enable its submit button. Both
 * submit handlers complete a request begun by Payee and pass it to Send, which lets one through at
 * a time. Success hands over to Confirm, which closes the pages; a refusal is shown in the form.
 */
#include "client/mall/UIRedeemCash.h"

#include "client/core/Format.h"
#include "client/mall/CashOutAmount.h"
#include "client/mall/MallPages.h"
#include "client/mall/MallServerManager.h"
#include "client/mall/MallTexts.h"
#include "client/mall/UICopyTipPopup.h"
#include "client/net/TokenInvalidException.h"
#include "client/state/PlayerData.h"
#include "client/ui/RegisterView.h"
#include "client/ui/UIExtension.h"
#include "client/ui/UIManager.h"
#include "client/ui/UITipsPopup.h"
#include "engine/async/Awaitables.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ObjectGoneException.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

namespace tindra {

namespace {

constexpr int kConfirmationMs = 1000;

// Hides the button's whole object, not just the component, so its picture and label go with it.
void ShowFormPart(engine::Handle<engine::Button> button, bool shown) {
    if (auto* object = button.Get()) object->Owner().SetActive(shown);
}

void ShowFormPart(engine::Handle<engine::GameObject> group, bool shown) {
    if (auto* object = group.Get()) object->SetActive(shown);
}

bool AnyEmpty(std::initializer_list<const ObservableValue<std::string>*> texts) {
    for (const auto* text : texts)
        if (text->Value().empty()) return true;
    return false;
}

/// Shows the tip, waits a second, then closes every mall page the cash-out came through. Runs in the UI
/// manager's scope, as it closes the form that started it.
engine::Task<void> Confirm() {
    engine::Handle<UICopyTipPopup> tip =
        co_await UICopyTipPopup::Show(std::string(MallTexts::kSubmitSuccessful));
    co_await engine::Delay(kConfirmationMs);
    // The tip may already be gone when the second is over; the pages are closed either way.
    if (auto* shown = tip.Get()) shown->Close();
    MallPages::CloseAfterCashOut();
}

}  // namespace

void UIRedeemCash::Awake() {
    // Each field feeds its observable; names are cut at the server's byte limit.
    auto feed = [this](engine::Handle<engine::InputField> input, ObservableValue<std::string>& value,
                       std::size_t maxBytes) {
        auto* field = input.Get();
        if (field == nullptr) return;
        // The handler keeps a reference to a member of this form, so the subscription must not
        // outlive it. It is held in m_Inputs, which OnDestroy clears.
        m_Inputs.push_back(
            field->OnValueChanged().Subscribe([input, &value, maxBytes](const std::string& text) {
                std::string kept = CashOutAmount::CutToBytes(text, maxBytes);
                // The cut text is written back without notifying, or the change would call this
                // handler again. The input is reached through its handle, as it may have gone.
                if (kept != text)
                    if (auto* shown = input.Get()) shown->SetTextWithoutNotify(kept);
                value.SetValue(std::move(kept));
            }));
    };
    // E-mail and amount are limited in characters by the field itself, so their feeds below pass
    // npos, which sets no practical byte limit. The two names are limited in bytes by the feed
    // instead.
    if (auto* field = emailInput.Get()) field->SetCharacterLimit(CashOutAmount::kMaxEmailCharacters);
    if (auto* field = cashInput.Get()) field->SetCharacterLimit(CashOutAmount::kMaxAmountCharacters);
    feed(firstNameInput, m_firstName, CashOutAmount::kMaxNameBytes);
    feed(lastNameInput, m_lastName, CashOutAmount::kMaxNameBytes);
    feed(emailInput, m_emailAddress, std::string::npos);
    feed(cashInput, m_cashValue, std::string::npos);

    auto bind = [this](engine::Handle<engine::Button> button, void (UIRedeemCash::*onClick)()) {
        if (auto* shown = button.Get())
            UIExtension::AddButtonClickListenner(
                *shown, [this, onClick] { (this->*onClick)(); }, *this);
    };
    bind(cashAllButton, &UIRedeemCash::OnCashAll);
    bind(submitButton, &UIRedeemCash::OnSubmitBalance);
    bind(rewardSubmitButton, &UIRedeemCash::OnSubmitReward);
    // Leaves through CloseAfterCashOut, which closes the mall pages behind the form as well, while
    // the back button closes only this page. Each mode shows just one of the two: reward mode this
    // one, balance mode the back button.
    if (auto* shown = closeButton.Get())
        UIExtension::AddButtonClickListenner(
            *shown, [] { MallPages::CloseAfterCashOut(); }, *this);
    if (auto* shown = backButton.Get())
        UIExtension::AddButtonClickListenner(
            *shown, [this] { Close(); }, *this);
}

void UIRedeemCash::Start() {
    for (auto input : {firstNameInput, lastNameInput, emailInput})
        if (auto* field = input.Get()) field->SetText("");
    // Any value other than kFromPayPalReward opens the form in balance mode.
    if (from == kFromPayPalReward)
        StartRewardMode();
    else
        StartBalanceMode();
}

void UIRedeemCash::StartRewardMode() {
    ShowFormPart(closeButton, true);
    ShowFormPart(rewardGroup, true);
    ShowFormPart(rewardSubmitButton, true);
    ShowFormPart(backButton, false);
    ShowFormPart(cashGroup, false);
    // Subscribing runs each watcher at once, so the button starts disabled.
    auto refresh = [this](const std::string&) { RefreshRewardSubmit(); };
    m_WatchFirst = m_firstName.Subscribe(refresh);
    m_WatchLast = m_lastName.Subscribe(refresh);
    m_WatchEmail = m_emailAddress.Subscribe(refresh);
}

void UIRedeemCash::StartBalanceMode() {
    if (auto* field = cashInput.Get()) field->SetText("");
    ShowFormPart(backButton, true);
    ShowFormPart(cashGroup, true);
    ShowFormPart(closeButton, false);
    ShowFormPart(rewardGroup, false);
    // ShowAvailable reads the balance itself, so the argument is unused. A balance change while
    // the form is open updates the line and replaces a problem shown there.
    m_Balance = PlayerData::Instance().Cash().Subscribe([this](const float&) { ShowAvailable(); });
    auto refresh = [this](const std::string&) { RefreshBalanceSubmit(); };
    m_WatchFirst = m_firstName.Subscribe(refresh);
    m_WatchLast = m_lastName.Subscribe(refresh);
    m_WatchEmail = m_emailAddress.Subscribe(refresh);
    // A problem message is about the amount as it was submitted, so editing the amount puts the
    // available balance back.
    m_WatchCash = m_cashValue.Subscribe([this](const std::string&) {
        ShowAvailable();
        RefreshBalanceSubmit();
    });
}

// There is no amount to check here: in reward mode it comes from m_cashOutValue, not from the
// player.
void UIRedeemCash::RefreshRewardSubmit() {
    SetSubmitEnabled(rewardSubmitButton.Get(), !AnyEmpty({&m_firstName, &m_lastName, &m_emailAddress}));
}

// Tests the amount's format only. The balance and the minimum are left to OnSubmitBalance, which
// can tell the player why an amount is refused; a disabled button could not.
void UIRedeemCash::RefreshBalanceSubmit() {
    SetSubmitEnabled(submitButton.Get(), !AnyEmpty({&m_firstName, &m_lastName, &m_emailAddress}) &&
                                             CashOutAmount::Matches(m_cashValue.Value()));
}

void UIRedeemCash::SetSubmitEnabled(engine::Button* button, bool enabled) {
    if (button == nullptr) return;
    button->SetInteractable(enabled);
    if (auto* image = button->Owner().GetComponent<engine::Image>())
        image->SetSprite(enabled ? enabledSprite : disabledSprite);
}

void UIRedeemCash::ShowAvailable() {
    if (auto* text = currentCashText.Get()) {
        text->SetText(Format::Composite("${0:0.00} available", PlayerData::Instance().Cash().Value()));
        // ShowProblem writes to the same text in red, so the grey has to be set again each time.
        text->SetColor(MallTexts::kGrey);
    }
}

void UIRedeemCash::ShowProblem(const std::string& problem) {
    if (auto* text = currentCashText.Get()) {
        text->SetText(problem);
        text->SetColor(MallTexts::kRed);
    }
}

void UIRedeemCash::OnCashAll() {
    // SetText, unlike SetTextWithoutNotify, raises the change event, so the amount reaches
    // m_cashValue through the feed and the submit button is refreshed as if it had been typed.
    if (auto* field = cashInput.Get())
        field->SetText(MallTexts::General(PlayerData::Instance().Cash().Value()));
}

// Fills only what both modes share. The caller still has to set cash and source, and for a reward
// also rewards_record_id.
MallRedeemCashRequest UIRedeemCash::Payee() const {
    MallRedeemCashRequest request;
    request.name = "PayPal";
    request.first_name = m_firstName.Value();
    request.last_name = m_lastName.Value();
    request.email_address = m_emailAddress.Value();
    return request;
}

void UIRedeemCash::OnSubmitBalance() {
    // Amounts are compared in whole cents so that float rounding cannot tip the result. With a
    // balance of 12.5, a typed 12.50 gives 1250 against 1250, which is not more, so the full
    // balance can be cashed out.
    std::optional<int64_t> cents = CashOutAmount::Cents(m_cashValue.Value());
    if (!cents || AnyEmpty({&m_firstName, &m_lastName, &m_emailAddress})) return;
    if (*cents > CashOutAmount::Cents(PlayerData::Instance().Cash().Value())) {
        ShowProblem(std::string(MallTexts::kExceedAvailable));
        return;
    }
    // Comes after the balance check, so an amount that fails both gets the balance message: with a
    // balance of 3 and a minimum of 10, typing 5 reports that it exceeds what is available.
    if (*cents < CashOutAmount::Cents(m_minCashOutValue)) {
        ShowProblem(std::string(MallTexts::kAtLeast) + MallTexts::General(m_minCashOutValue));
        return;
    }
    MallRedeemCashRequest request = Payee();
    // The division is done in double and narrowed to float only at the end, so 1999 cents is sent
    // as the float nearest to 19.99.
    request.cash = static_cast<float>(static_cast<double>(*cents) / 100.0);
    request.source = kFromCashBalance;
    StartTask(Send(std::move(request)));
}

void UIRedeemCash::OnSubmitReward() {
    if (AnyEmpty({&m_firstName, &m_lastName, &m_emailAddress})) return;
    MallRedeemCashRequest request = Payee();
    // Amount and record id belong to the reward already redeemed, so neither the cash balance nor
    // the minimum is checked.
    request.cash = m_cashOutValue;
    request.source = kFromPayPalReward;
    request.rewards_record_id = m_rewardRecordId;
    StartTask(Send(std::move(request)));
}

engine::Task<void> UIRedeemCash::Send(MallRedeemCashRequest request) {
    // Drops a second tap while a request is under way, which could otherwise ask for the same
    // cash-out twice. The flag is set before the first co_await, so no other call can run between
    // the test and the setting.
    if (m_Sending) co_return;
    m_Sending = true;
    engine::Handle<UIRedeemCash> self(this);
    bool failed = false;
    try {
        auto answer = co_await MallServerManager::RequestRedeemCashAsync(std::move(request));
        // Any answer, a refusal included, ends the request and frees the form for another try. If
        // the form has gone, Require throws and nothing below touches it.
        self.Require().m_Sending = false;
        if (answer.code == protocol::kCodeOk) {
            MallServerManager::ApplyCash(answer.data.current_cash);
            if (UIManager* manager = UIManager::Instance()) manager->StartTask(Confirm());
        } else {
            // The form stays as filled; the server's reason says what to mend.
            ShowProblem(answer.msg);
        }
    } catch (const TokenInvalidException&) {
        co_return;
    } catch (const engine::ObjectGoneException&) {
        // A form that has gone is not a failed cash-out, so this skips the log entry and the
        // network tips.
        throw;
    } catch (const std::exception& error) {
        engine::Debug::LogError(std::string("cash-out failed: ") + error.what());
        failed = true;
    }
    if (!failed) co_return;
    // Cleared before the tips are awaited. They carry no retry action here; the player submits the
    // form again, with its fields still filled in.
    self.Require().m_Sending = false;
    co_await UITipsPopup::Show(E_UITipsPopupType::NetWork);
}

// The watchers capture this, and the balance observable belongs to PlayerData, which is not part
// of the form, so a subscription left there could call into a destroyed form. All are released
// before the base class tears down. m_WatchCash and m_Balance are set in balance mode only.
void UIRedeemCash::OnDestroy() {
    m_WatchFirst.Dispose();
    m_WatchLast.Dispose();
    m_WatchEmail.Dispose();
    m_WatchCash.Dispose();
    m_Balance.Dispose();
    m_Inputs.clear();
    UIBasePage::OnDestroy();
}

void UIRedeemCash::Register(engine::ComponentRegistry& registry) {
    RegisterView<UIRedeemCash>(registry)
        .Field("from", &UIRedeemCash::from)
        .Field("m_minCashOutValue", &UIRedeemCash::m_minCashOutValue)
        .Field("firstNameInput", &UIRedeemCash::firstNameInput)
        .Field("lastNameInput", &UIRedeemCash::lastNameInput)
        .Field("emailInput", &UIRedeemCash::emailInput)
        .Field("cashInput", &UIRedeemCash::cashInput)
        .Field("cashAllButton", &UIRedeemCash::cashAllButton)
        .Field("submitButton", &UIRedeemCash::submitButton)
        .Field("rewardSubmitButton", &UIRedeemCash::rewardSubmitButton)
        .Field("cashGroup", &UIRedeemCash::cashGroup)
        .Field("rewardGroup", &UIRedeemCash::rewardGroup)
        .Field("closeButton", &UIRedeemCash::closeButton)
        .Field("backButton", &UIRedeemCash::backButton)
        .Field("currentCashText", &UIRedeemCash::currentCashText)
        .Field("enabledSprite", &UIRedeemCash::enabledSprite)
        .Field("disabledSprite", &UIRedeemCash::disabledSprite);
}

}  // namespace tindra

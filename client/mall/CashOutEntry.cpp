/*
 * Drives the balance, the label and the next button of the cash-out entry. Begin() shows the
 * current balance, requests the options, then subscribes to the balance, and from then on each
 * change redraws the balance and rebinds the button through Rebind(). Stop() drops both
 * subscriptions.
 */
#include "client/mall/CashOutEntry.h"

#include "client/core/Format.h"
#include "client/mall/CashOutAmount.h"
#include "client/mall/MallPages.h"
#include "client/mall/MallServerManager.h"
#include "client/mall/MallTexts.h"
#include "client/net/TokenInvalidException.h"
#include "client/state/PlayerData.h"
#include "client/ui/UIExtension.h"
#include "client/ui/UITipsPopup.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace tindra {

namespace {

// Decides the label only until the options arrive; after that Rebind() goes by the option's
// min_cash.
constexpr float kProvisionalRedeemAt = 10.0f;

void PutEntryText(engine::Handle<engine::Text> text, const std::string& value) {
    if (auto* shown = text.Get()) shown->SetText(value);
}

}  // namespace

engine::Task<void> CashOutEntry::Begin(Parts parts, Manner manner) {
    m_Parts = parts;
    m_Manner = std::move(manner);
    const float cash = PlayerData::Instance().Cash().Value();
    ShowBalance(cash);
    if (m_Manner.provisionalLabel)
        PutEntryText(m_Parts.nextText,
                     std::string(cash >= kProvisionalRedeemAt ? MallTexts::kRedeem : MallTexts::kWinMore));
    bool failed = false;
    try {
        auto options =
            co_await MallServerManager::RequestCashListAsync(MallServerManager::kCountry, m_Manner.block);
        if (options && !options->empty()) {
            // Only the first option counts.
            cashInfo = options->front();
            PutEntryText(m_Parts.descText,
                         Format::Composite("Reach ${0:0.00} to cash out to PayPal", cashInfo->min_cash));
        }
    } catch (const TokenInvalidException&) {
        // Returns before the subscription below, so the balance stays as first shown and the
        // button gets no binding.
        co_return;
    } catch (const std::exception& error) {
        engine::Debug::LogError(std::string("cash options request failed: ") + error.what());
        // Only noted here, because a coroutine cannot co_await inside a catch handler. The popup
        // follows at the end, once the balance is already being followed.
        failed = true;
    }
    // Subscribed after the answer, so cashInfo is filled when Rebind() needs it. Without options
    // only the balance text follows the changes.
    m_Cash = PlayerData::Instance().Cash().Subscribe([this](const float& value) {
        ShowBalance(value);
        if (cashInfo) Rebind(value);
    });
    if (failed) co_await UITipsPopup::Show(E_UITipsPopupType::NetWork);
}

void CashOutEntry::Stop() {
    m_Cash.Dispose();
    disposable.Dispose();
}

void CashOutEntry::ShowBalance(float cash) {
    PutEntryText(m_Parts.balanceText, Format::Composite("Yours: ${0:0.00}", cash));
}

// Needs cashInfo to be set, which the caller checks. The old binding goes first, or a tap would
// run the old action as well as the new one.
void CashOutEntry::Rebind(float cash) {
    disposable.Dispose();
    auto* button = m_Parts.nextButton.Get();
    if (button == nullptr) return;
    const float minCash = cashInfo->min_cash;
    // Compared in rounded cents, as the form does: a balance of 9.996 counts as 1000 cents and
    // reaches a minimum of 10.
    const bool redeem = CashOutAmount::Cents(cash) >= CashOutAmount::Cents(minCash);
    PutEntryText(m_Parts.nextText, std::string(redeem ? MallTexts::kRedeem : MallTexts::kWinMore));
    std::function<void()> action;
    if (redeem)
        action = [minCash] { MallPages::OpenCashOutFromBalance(minCash); };
    else
        action = m_Manner.winMore;
    // The time of the last tap is shared through a pointer, so a balance change between two quick
    // taps does not reset the guard. It starts at -1, which lets the first tap through.
    disposable = button->OnClick().Subscribe([action, lastTap = m_LastTap] {
        // The same guard as every button, kept across rebindings.
        const double now = engine::Time::RealtimeSinceStartup();
        // A tap that is dropped does not update the time, so repeated tapping cannot extend the
        // pause.
        if (*lastTap >= 0.0 && now - *lastTap < UIExtension::kClickSkip) return;
        *lastTap = now;
        if (action) action();
    });
}

}  // namespace tindra

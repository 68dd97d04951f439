/*
 * Shows one reward and redeems it for tokens. Start fills the page and fixes what the main button
 * does: redeem, or leave for the scratch tab. Redeem sends the request, applies the new token
 * balance, then goes on to a cash-out popup for PayPal or an alert for gift cards, with popups of
 * their own for empty stock and failures. The page can close while a coroutine waits, so they
 * reach it through a Handle afterwards and keep the popups they open in its fields.
 */
#include "client/mall/UIMallProductDetail.h"

#include "client/core/Format.h"
#include "client/mall/MallPages.h"
#include "client/mall/MallServerManager.h"
#include "client/mall/MallTexts.h"
#include "client/mall/UIMallCashPopup.h"
#include "client/mall/UIMallProductList.h"
#include "client/net/TokenInvalidException.h"
#include "client/state/PlayerData.h"
#include "client/ui/RegisterView.h"
#include "client/ui/UIExtension.h"
#include "client/ui/UIManager.h"
#include "client/ui/UITipsPopup.h"
#include "client/ui/UIToastPopup.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ObjectGoneException.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace tindra {

namespace {

void PutDetailText(engine::Handle<engine::Text> text, const std::string& value) {
    if (auto* shown = text.Get()) shown->SetText(value);
}

}  // namespace

std::string UIMallProductDetail::Title(const MallRewardInfo& reward) const {
    const std::string dollars = MallTexts::Dollars(reward.value);
    if (reward.type == kRewardPayPal) return dollars + " cash out to PayPal";
    // Only kRewardPurlow picks the Purlow label; any other type that is not PayPal is titled as an
    // Amazon card.
    const std::string& brand = reward.type == kRewardPurlow ? purlowLabel : amazonLabel;
    return dollars + " " + brand + " Gift Card";
}

void UIMallProductDetail::Awake() {
    if (auto* button = mainButton.Get())
        UIExtension::AddButtonClickListenner(
            *button, [this] { OnMainButton(); }, *this);
    if (auto* button = backButton.Get())
        UIExtension::AddButtonClickListenner(
            *button, [this] { Close(); }, *this);
}

void UIMallProductDetail::Start() {
    // Without a reward the template's texts stay as they are, and OnMainButton ignores taps.
    if (!rewardInfo) return;
    const MallRewardInfo& reward = *rewardInfo;
    if (auto* card = cardImage.Get()) {
        MallCards cards{amazonSprite, purlowRedSprite, purlowBlueSprite, paypalSprite};
        card->SetSprite(cards.For(reward.type, reward.value, card->GetSprite()));
    }
    PutDetailText(titleText, Title(reward));
    if (auto* stock = stockText.Get()) {
        stock->SetText(Format::Composite("{0} left", reward.inventory));
        stock->SetColor(engine::Color::White().WithAlpha(reward.type == kRewardPayPal ? 1.0f : 0.6f));
    }
    PutDetailText(describeText, reward.describe);
    PutDetailText(priceText, MallTexts::Tokens(reward.price));
    // The balance line is a subscription rather than a single SetText, so it follows the coin
    // count while the page is open.
    if (auto* coins = coinText.Get())
        UIExtension::SubscribeToText(PlayerData::Instance().Coin(), *coins, "{0:N0}");
    // Chosen once: a later balance change moves the balance line, not the button.
    m_CanRedeem = reward.price <= static_cast<float>(PlayerData::Instance().Coin().Value());
    PutDetailText(mainButtonText, std::string(m_CanRedeem ? MallTexts::kRedeem : MallTexts::kGetMoreTokens));
}

// Follows the choice made in Start. A balance that has grown since then still leads to the scratch
// tab, and one that has shrunk still sends the request and leaves the decision to the server.
void UIMallProductDetail::OnMainButton() {
    if (!rewardInfo) return;
    if (m_CanRedeem)
        StartTask(Redeem());
    else
        GetMoreTokens();
}

void UIMallProductDetail::GetMoreTokens() {
    // The list may not be open, so it is looked up rather than assumed. It and this page are
    // closed before the switch, so that neither stays over the scratch tab.
    if (auto* list = UIManager::FindUI<UIMallProductList>()) list->Close();
    Close();
    MallPages::SwitchToScratch();
}

engine::Task<void> UIMallProductDetail::ShowOutOfStock() {
    engine::Handle<UIMallProductDetail> self(this);
    // The popup may run this long after the coroutine has ended, so it holds a Handle and not
    // this. It finds the popup through cashPopup, which is filled in once Show returns.
    auto closeBoth = [self] {
        if (auto* page = self.Get()) {
            if (auto* popup = page->cashPopup.Get()) popup->Close();
            page->Close();
        }
    };
    auto popup = co_await UIMallCashPopup::ShowOutOfStock(rewardInfo, closeBoth);
    // If the page went away while the popup was opening, there is nowhere to keep the handle and
    // it is dropped.
    if (auto* page = self.Get()) page->cashPopup = popup;
}

engine::Task<void> UIMallProductDetail::Redeem() {
    engine::Handle<UIMallProductDetail> self(this);
    // A copy in the coroutine frame stays valid across the awaits and for the cashOut callback,
    // even if the page goes. rewardInfo must be set here: OnMainButton checks it, and a retry
    // follows only a run that got past this line.
    const MallRewardInfo reward = *rewardInfo;
    // Stock known to be empty is answered without a request. It may also run out after the
    // catalogue was fetched; the server then reports kCodeOutOfStock and the same popup is shown
    // below.
    if (reward.inventory <= 0) {
        co_await ShowOutOfStock();
        co_return;
    }
    bool failed = false;
    try {
        auto answer = co_await MallServerManager::RequestRedeemRewardAsync(reward.id);
        self.Require();
        if (answer.code == protocol::kCodeOk) {
            // The new balance is taken from the server's answer, not worked out here by
            // subtracting the price.
            MallServerManager::ApplyCoins(answer.data.current_coins);
            if (reward.type == kRewardPayPal) {
                // Runs when the popup calls it, so it captures the Handle and the reward by value.
                // If the page has gone, only closing the popup is skipped; the cash-out form still
                // opens.
                auto cashOut = [self, reward] {
                    if (auto* page = self.Get())
                        if (auto* popup = page->cashPopup.Get()) popup->Close();
                    MallPages::OpenCashOutForReward(reward.id, reward.value);
                };
                auto popup = co_await UIMallCashPopup::Show(reward, cashOut, answer.data);
                self.Require().cashPopup = popup;
            } else {
                auto alert = co_await UIToastPopup::AlertShow(std::string(MallTexts::kSubmitSuccess),
                                                              std::string(MallTexts::kReviewMessage),
                                                              std::string(MallTexts::kOk), {});
                self.Require().toastPopup = alert;
            }
        } else if (answer.code == MallServerManager::kCodeOutOfStock) {
            co_await ShowOutOfStock();
        } else if (!answer.msg.empty()) {
            // Too few tokens or an unknown reward: say so rather than leave a button that does nothing.
            UIToastPopup::Show(answer.msg);
        }
    } catch (const TokenInvalidException&) {
        // A refused token is dealt with by the re-login popup, so the network tips would only add
        // a second message.
        co_return;
    } catch (const engine::ObjectGoneException&) {
        // Caught ahead of std::exception so that a closed page is not logged as a failed
        // redemption or offered a retry.
        throw;
    } catch (const std::exception& error) {
        engine::Debug::LogError(std::string("reward redemption failed: ") + error.what());
        // co_await is not allowed inside a catch block, so the failure is only noted here and the
        // tips are shown after it.
        failed = true;
    }
    if (!failed) co_return;
    // The retry starts a new Redeem if the page is still there, so a second failure offers the
    // tips again.
    auto tips = co_await UITipsPopup::Show(E_UITipsPopupType::NetWork, [self] {
        if (auto* page = self.Get()) page->StartTask(page->Redeem());
    });
    self.Require().networkTipsPopup = tips;
}

void UIMallProductDetail::Register(engine::ComponentRegistry& registry) {
    RegisterView<UIMallProductDetail>(registry)
        .Field("cardImage", &UIMallProductDetail::cardImage)
        .Field("titleText", &UIMallProductDetail::titleText)
        .Field("stockText", &UIMallProductDetail::stockText)
        .Field("describeText", &UIMallProductDetail::describeText)
        .Field("priceText", &UIMallProductDetail::priceText)
        .Field("coinText", &UIMallProductDetail::coinText)
        .Field("mainButton", &UIMallProductDetail::mainButton)
        .Field("mainButtonText", &UIMallProductDetail::mainButtonText)
        .Field("backButton", &UIMallProductDetail::backButton)
        .Field("amazonSprite", &UIMallProductDetail::amazonSprite)
        .Field("purlowRedSprite", &UIMallProductDetail::purlowRedSprite)
        .Field("purlowBlueSprite", &UIMallProductDetail::purlowBlueSprite)
        .Field("paypalSprite", &UIMallProductDetail::paypalSprite)
        .Field("amazonLabel", &UIMallProductDetail::amazonLabel)
        .Field("purlowLabel", &UIMallProductDetail::purlowLabel);
}

}  // namespace tindra

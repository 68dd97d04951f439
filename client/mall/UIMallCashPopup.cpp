/*
 * Opens the result popup of a redemption and lays it out in one of three forms: out of stock,
 * PayPal value or gift card code. Show awaits the opening and then calls Fill, which picks the
 * form from whether a reward was passed and from its type. The button's listener is added in Awake
 * and runs whatever action Fill stored last. The popup neither copies the code nor closes itself
 * on a click, so that is left to the caller's action.
 */
#include "client/mall/UIMallCashPopup.h"

#include "client/mall/MallTexts.h"
#include "client/ui/RegisterView.h"
#include "client/ui/UIExtension.h"
#include "client/ui/UIManager.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace tindra {

namespace {

void PutPopupText(engine::Handle<engine::Text> text, std::string_view value) {
    if (auto* shown = text.Get()) shown->SetText(std::string(value));
}

void ShowPopupGroup(engine::Handle<engine::GameObject> group, bool shown) {
    if (auto* object = group.Get()) object->SetActive(shown);
}

}  // namespace

engine::Task<engine::Handle<UIMallCashPopup>> UIMallCashPopup::Show(std::optional<MallRewardInfo> rewardInfo,
                                                                    std::function<void()> buttonAction,
                                                                    MallRewardRedeemInfo rewardRedeemInfo) {
    engine::Handle<UIMallCashPopup> popup = co_await UIManager::OpenUIAsync<UIMallCashPopup>();
    // Fill works on the opened popup, so a null handle skips it, and `buttonAction` is then
    // dropped without being run.
    if (auto* opened = popup.Get()) opened->Fill(rewardInfo, std::move(buttonAction), rewardRedeemInfo);
    co_return popup;
}

// The reward is ignored: passing nullopt on to Show is what selects the out-of-stock form, and a
// reward passed here would otherwise show as redeemed.
engine::Task<engine::Handle<UIMallCashPopup>> UIMallCashPopup::ShowOutOfStock(
    std::optional<MallRewardInfo> /*rewardInfo*/, std::function<void()> buttonAction) {
    return Show(std::nullopt, std::move(buttonAction));
}

void UIMallCashPopup::Awake() {
    if (auto* button = actionButton.Get())
        UIExtension::AddButtonClickListenner(
            *button,
            [this] {
                // Looks up `m_Action` at the click, so it doesn't matter whether Awake or Fill
                // runs first, and a later Fill replaces the action without adding a second
                // listener. The check is needed because calling an empty std::function throws.
                if (m_Action) m_Action();
            },
            *this);
    AwakeAnimation();
}

// Can be called again on an open popup: the four groups are set afresh before a form is chosen, so
// nothing of the earlier form stays visible. A type other than the three known ones shows just the
// title, with the button's text left as it was.
void UIMallCashPopup::Fill(const std::optional<MallRewardInfo>& rewardInfo,
                           std::function<void()> buttonAction, const MallRewardRedeemInfo& rewardRedeemInfo) {
    m_Action = std::move(buttonAction);
    const bool redeemed = rewardInfo.has_value();
    ShowPopupGroup(titleGroup, redeemed);
    ShowPopupGroup(outOfStockGroup, !redeemed);
    // Both result groups start hidden, and the branch for the reward's type switches on the one it
    // needs.
    ShowPopupGroup(copyCodeGroup, false);
    ShowPopupGroup(paypalGroup, false);
    if (!redeemed) {
        PutPopupText(outOfStockText, MallTexts::kOutOfStock);
        PutPopupText(actionText, MallTexts::kRedeemOtherGifts);
        return;
    }
    PutPopupText(titleText, MallTexts::kRedeemSuccessful);
    const MallRewardInfo& reward = *rewardInfo;
    if (reward.type == kRewardPayPal) {
        ShowPopupGroup(paypalGroup, true);
        PutPopupText(paypalValueText, MallTexts::Dollars(reward.value));
        PutPopupText(actionText, MallTexts::kCashOut);
    } else if (reward.type == kRewardPurlow || reward.type == kRewardAmazon) {
        ShowPopupGroup(copyCodeGroup, true);
        // A missing icon skips the card alone; the code, value and button texts below are still
        // set. A $10 Purlow reward gets the blue sprite and a $25 one the red, while Amazon has
        // one sprite for every value.
        if (auto* icon = copyIcon.Get()) {
            // The popup's Purlow card is blue for $10 and red for anything else.
            auto card = reward.type == kRewardAmazon ? amazonSprite
                        : reward.value == 10.0f      ? purlowBlueSprite
                                                     : purlowRedSprite;
            icon->SetSprite(card);
        }
        // Shows the short form of the code; an action that copies it must take the full
        // `reward_key` from the redemption answer.
        PutPopupText(codeText, MallTexts::ShortCode(rewardRedeemInfo.reward_key));
        PutPopupText(copyValueText, MallTexts::Dollars(reward.value));
        PutPopupText(actionText, MallTexts::kCopyCodeAndUse);
    }
}

// The strings are the field names templates refer to, so renaming one here means changing the
// template too.
void UIMallCashPopup::Register(engine::ComponentRegistry& registry) {
    RegisterView<UIMallCashPopup>(registry)
        .Field("titleGroup", &UIMallCashPopup::titleGroup)
        .Field("titleText", &UIMallCashPopup::titleText)
        .Field("outOfStockGroup", &UIMallCashPopup::outOfStockGroup)
        .Field("outOfStockText", &UIMallCashPopup::outOfStockText)
        .Field("copyCodeGroup", &UIMallCashPopup::copyCodeGroup)
        .Field("copyIcon", &UIMallCashPopup::copyIcon)
        .Field("codeText", &UIMallCashPopup::codeText)
        .Field("copyValueText", &UIMallCashPopup::copyValueText)
        .Field("paypalGroup", &UIMallCashPopup::paypalGroup)
        .Field("paypalValueText", &UIMallCashPopup::paypalValueText)
        .Field("actionButton", &UIMallCashPopup::actionButton)
        .Field("actionText", &UIMallCashPopup::actionText)
        .Field("amazonSprite", &UIMallCashPopup::amazonSprite)
        .Field("purlowRedSprite", &UIMallCashPopup::purlowRedSprite)
        .Field("purlowBlueSprite", &UIMallCashPopup::purlowBlueSprite)
        .Field("paypalSprite", &UIMallCashPopup::paypalSprite);
}

}  // namespace tindra

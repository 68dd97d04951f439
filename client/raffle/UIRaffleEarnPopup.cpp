/*
 * Tells the player how many tickets a purchase or free entry brought and how many are now held.
 * Show opens the popup, stores what it is about and calls Fill, which picks the buttons for the
 * popup's type. The Double type offers a rewarded video; its reward starts DoubleAsync, which asks
 * the server to double the purchase, closes this popup and shows a second one of type Cool. The
 * total comes from RaffleData, so the ticket count must be stored there before Show is called.
 */
#include "client/raffle/UIRaffleEarnPopup.h"

#include "client/core/GlobalEvents.h"
#include "client/raffle/RaffleData.h"
#include "client/raffle/RaffleServerManager.h"
#include "client/raffle/UIRaffleBuy.h"
#include "client/sdk/AdsButton.h"
#include "client/tasks/TaskProtocol.h"
#include "client/ui/RegisterView.h"
#include "client/ui/UIExtension.h"
#include "client/ui/UIManager.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace tindra {

namespace {

// Hides or shows the whole object the component sits on. A null component is ignored, so callers
// can pass an empty handle's Get() directly.
void ShowObject(engine::Component* component, bool shown) {
    if (component != nullptr) component->Owner().SetActive(shown);
}

}  // namespace

// The three fields have to be set before Fill, which reads them all. The handle goes back to the
// caller so that it can wait for the popup to close, as the buy page does.
engine::Task<engine::Handle<UIRaffleEarnPopup>> UIRaffleEarnPopup::Show(E_UIRaffleEarnPopupType type,
                                                                        int32_t raffleCount,
                                                                        RaffleConfig raffleConfig) {
    engine::Handle<UIRaffleEarnPopup> popup = co_await UIManager::OpenUIAsync<UIRaffleEarnPopup>();
    UIRaffleEarnPopup& shown = popup.Require();
    shown.m_type = type;
    shown.m_raffleCount = raffleCount;
    shown.m_raffleConfig = std::move(raffleConfig);
    shown.Fill();
    co_return popup;
}

const char* UIRaffleEarnPopup::DescPrefix(int32_t raffleType) {
    switch (static_cast<RaffleType>(raffleType)) {
        case RaffleType::Hourly:
            return "Total hourly tickets entered: ";
        case RaffleType::Daily:
            return "Total daily tickets entered: ";
        case RaffleType::Weekly:
            return "Total weekly tickets entered: ";
        case RaffleType::Monthly:
            return "Total monthly tickets entered: ";
    }
    // Reached for a type that matches no case; the text then names no period.
    return "Total tickets entered: ";
}

void UIRaffleEarnPopup::OnOpen() {
    UIBasePopup::OnOpen();
    AwakeAnimation();
    if (auto* button = coolButton.Get())
        UIExtension::AddButtonClickListenner(
            *button, [this] { Close(); }, *this);
    if (auto* button = longCoolButton.Get())
        UIExtension::AddButtonClickListenner(
            *button, [this] { Close(); }, *this);
    if (auto* button = moreButton.Get())
        UIExtension::AddButtonClickListenner(
            *button, [this] { OnMore(); }, *this);
    // The template hides all four; Fill shows the ones this type needs.
    ShowObject(coolButton.Get(), false);
    ShowObject(moreButton.Get(), false);
    ShowObject(doubleButton.Get(), false);
    ShowObject(longCoolButton.Get(), false);
}

void UIRaffleEarnPopup::Fill() {
    if (auto* text = raffleCountText.Get()) text->SetText(std::to_string(m_raffleCount));
    // The count shown above is what was just added, while this is the total for the next draw: 3
    // bought with 7 held gives "3" and "Total hourly tickets entered: 7" for an hourly raffle. A
    // raffle without an item shows a total of 0.
    const RaffleItemInfo* item = RaffleData::Instance().FindItem(m_raffleConfig.type);
    const int32_t total = item != nullptr ? item->count : 0;
    switch (m_type) {
        case E_UIRaffleEarnPopupType::Cool:
            ShowObject(longCoolButton.Get(), true);
            break;
        case E_UIRaffleEarnPopupType::Double:
            ShowObject(coolButton.Get(), true);
            ShowObject(doubleButton.Get(), true);
            if (AdsButton* ads = doubleButton.Get())
                ads->OnAdRewarded = [this] {
                    // Outlives this popup, which closes before the answer is used.
                    if (UIManager* manager = UIManager::Instance())
                        engine::Spawn(manager->Scope(), DoubleAsync(engine::Handle<UIRaffleEarnPopup>(this),
                                                                    m_raffleConfig, m_raffleCount));
                };
            break;
        case E_UIRaffleEarnPopupType::More:
            ShowObject(coolButton.Get(), true);
            ShowObject(moreButton.Get(), true);
            break;
    }
    if (auto* text = descText.Get()) text->SetText(DescPrefix(m_raffleConfig.type) + std::to_string(total));
}

// Open doesn't wait for the buy page, so this popup closes without waiting for it to appear.
void UIRaffleEarnPopup::OnMore() {
    UIRaffleBuy::Open(m_raffleConfig);
    Close();
}

// Static, with the settings and the count passed by value, so nothing here depends on the popup
// still existing after the wait. The popup itself is reached through its handle.
engine::Task<void> UIRaffleEarnPopup::DoubleAsync(engine::Handle<UIRaffleEarnPopup> self, RaffleConfig config,
                                                  int32_t raffleCount) {
    std::optional<RaffleBuyDoubleResponse> answer =
        co_await RaffleServerManager::OnBuyDoubleRaffle(config.type);
    // Closes the popup even when the doubling was refused, so the offer can't be taken again from
    // it. When the popup came from the buy page, this also ends that page's wait and lets it
    // close.
    if (UIRaffleEarnPopup* popup = self.Get()) popup->Close();
    if (!answer) co_return;
    // Shows twice the count of the first popup, so 3 tickets become 6. Type Cool has no double
    // button, which ends the chain after one doubling.
    co_await Show(E_UIRaffleEarnPopupType::Cool, raffleCount * 2, config);
    if (answer->task_reward && !answer->task_reward->reward_list.empty())
        GlobalEvents::OnTaskFinished.Raise(E_TaskType::Raffle, *answer->task_reward);
}

void UIRaffleEarnPopup::Register(engine::ComponentRegistry& registry) {
    RegisterView<UIRaffleEarnPopup>(registry)
        .Field("coolButton", &UIRaffleEarnPopup::coolButton)
        .Field("moreButton", &UIRaffleEarnPopup::moreButton)
        .Field("doubleButton", &UIRaffleEarnPopup::doubleButton)
        .Field("longCoolButton", &UIRaffleEarnPopup::longCoolButton)
        .Field("raffleCountText", &UIRaffleEarnPopup::raffleCountText)
        .Field("descText", &UIRaffleEarnPopup::descText);
}

}  // namespace tindra

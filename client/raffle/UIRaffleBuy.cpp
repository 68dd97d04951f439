/*
 * Lets the player pick a ticket count for one raffle and buy that many with coins. Open spawns the
 * opening on the UI manager's scope, and InitUI then stores the raffle and resets the page to one
 * ticket. Plus and minus change the count, and after a change both the texts and the button states
 * are brought up to date from it. OnBuy sends the purchase, takes over the coin balance from the
 * answer, shows the earn popup and closes the page once that popup has closed.
 */
#include "client/raffle/UIRaffleBuy.h"

#include "client/core/Format.h"
#include "client/raffle/RaffleData.h"
#include "client/raffle/RaffleServerManager.h"
#include "client/raffle/UIRaffleEarnPopup.h"
#include "client/state/PlayerData.h"
#include "client/ui/RegisterView.h"
#include "client/ui/UIExtension.h"
#include "client/ui/UIManager.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace tindra {

namespace {

// Switches the button and its picture together, so a button that takes no taps also looks that
// way. A button without an Image on its object just changes its state.
void SetUsable(engine::Button* button, bool usable, const std::shared_ptr<const engine::Sprite>& enabled,
               const std::shared_ptr<const engine::Sprite>& disabled) {
    if (button == nullptr) return;
    button->SetInteractable(usable);
    if (auto* image = button->Owner().GetComponent<engine::Image>())
        image->SetSprite(usable ? enabled : disabled);
}

}  // namespace

void UIRaffleBuy::Open(RaffleConfig raffleConfig) {
    if (UIManager* manager = UIManager::Instance())
        engine::Spawn(manager->Scope(), OpenAsync(std::move(raffleConfig)));
}

engine::Task<void> UIRaffleBuy::OpenAsync(RaffleConfig raffleConfig) {
    engine::Handle<UIRaffleBuy> page = co_await UIManager::OpenUIAsync<UIRaffleBuy>();
    page.Require().InitUI(std::move(raffleConfig));
}

std::string UIRaffleBuy::DescText(float cash) {
    return Format::Composite("Enter the ${0} raffle to win ${1} cash prize! One winner guaranteed.", cash,
                             cash) +
           "\n\nRaffle deadline for tickets is at 10pm PST. Winner will be randomly selected in a random "
           "drawing "
           "from all entered tickets.";
}

void UIRaffleBuy::OnOpen() {
    UIBasePage::OnOpen();
    if (auto* button = closeButton.Get())
        UIExtension::AddButtonClickListenner(
            *button, [this] { Close(); }, *this);
    if (auto* button = buyButton.Get())
        UIExtension::AddButtonClickListenner(
            *button, [this] { StartTask(OnBuy()); }, *this);
    // Plus and minus count every tap.
    if (auto* button = dimButton.Get())
        UIExtension::AddButtonClickListenner(
            *button, [this] { OnDim(); }, *this, 0);
    if (auto* button = addButton.Get())
        UIExtension::AddButtonClickListenner(
            *button, [this] { OnAdd(); }, *this, 0);
}

// The settings and the count are stored first because the texts, the price check and the plus and
// minus states below are all worked out from them.
void UIRaffleBuy::InitUI(RaffleConfig raffleConfig) {
    m_raffleConfig = std::move(raffleConfig);
    m_buyRaffleCount = 1;
    if (auto* text = raffleNameText.Get()) text->SetText(m_raffleConfig.name);
    if (auto* text = raffleWinText.Get()) text->SetText(Format::Composite("${0}", m_raffleConfig.cash));
    if (auto* text = raffleBuyDescText.Get()) text->SetText(DescText(m_raffleConfig.cash));
    RefreshTexts();
    std::shared_ptr<const engine::Sprite> card;
    // A type that matches no case leaves `card` empty, and the image then keeps the sprite it has.
    switch (static_cast<RaffleType>(m_raffleConfig.type)) {
        case RaffleType::Hourly:
            card = hourlyCardSprite;
            break;
        case RaffleType::Daily:
            card = dailyCardSprite;
            break;
        case RaffleType::Weekly:
            card = weeklyCardSprite;
            break;
        case RaffleType::Monthly:
            card = monthlyCardSprite;
            break;
    }
    if (auto* image = raffleCardImage.Get(); image != nullptr && card) image->SetSprite(card);
    // The count is 1 here, so this asks whether the coins pay for a single ticket. OnAdd and OnDim
    // don't repeat the check, since OnAdd stops at what the coins allow.
    if (auto* button = buyButton.Get())
        button->SetInteractable(PlayerData::Instance().Coin().Value() >=
                                m_buyRaffleCount * m_raffleConfig.price);
    UpdateAddDimButtons();
}

// Integer division drops the remainder: 120 coins at 50 each give 2 tickets. The check for a price
// of 0 or less comes first and keeps the division from running with a zero divisor.
int32_t UIRaffleBuy::Affordable() const {
    if (m_raffleConfig.price <= 0) return m_raffleConfig.max_buy_count;
    return PlayerData::Instance().Coin().Value() / m_raffleConfig.price;
}

void UIRaffleBuy::RefreshTexts() {
    if (auto* text = raffleBuyCountText.Get()) text->SetText(std::to_string(m_buyRaffleCount));
    if (auto* text = coinText.Get()) text->SetText(std::to_string(m_buyRaffleCount * m_raffleConfig.price));
}

// Plus needs room under both limits, minus needs at least 2 tickets. With 120 coins, a price of 50
// and a purchase limit of 10, plus goes off at 2 tickets because the coins run out before the
// limit is reached.
void UIRaffleBuy::UpdateAddDimButtons() {
    const bool canAdd = m_buyRaffleCount < Affordable() && m_buyRaffleCount < m_raffleConfig.max_buy_count;
    SetUsable(addButton.Get(), canAdd, addDimEnableSprite, addDimDisableSprite);
    SetUsable(dimButton.Get(), m_buyRaffleCount >= 2, addDimEnableSprite, addDimDisableSprite);
}

void UIRaffleBuy::OnDim() {
    if (m_buyRaffleCount < 2) return;
    --m_buyRaffleCount;
    RefreshTexts();
    UpdateAddDimButtons();
}

// Tests the same two limits as the button state, but against the current coins, which may have
// changed since the button was last updated.
void UIRaffleBuy::OnAdd() {
    if (m_buyRaffleCount >= Affordable() || m_buyRaffleCount >= m_raffleConfig.max_buy_count) return;
    ++m_buyRaffleCount;
    RefreshTexts();
    UpdateAddDimButtons();
}

// One purchase at a time: m_buying stays set through the request and while the earn popup is up,
// so a further tap on buy during that time returns at once.
engine::Task<void> UIRaffleBuy::OnBuy() {
    if (m_buying) co_return;
    m_buying = true;
    // Clears the flag on each way out, whether the request was refused, threw an exception or ran
    // to the end. Without it, one failed purchase would block buying on this page from then on.
    struct Reset {
        UIRaffleBuy* page;
        ~Reset() { page->m_buying = false; }
    } reset{this};
    // Copied before the first wait, so the popup and the price check below use the raffle that was
    // bought even if InitUI gives the page another one meanwhile.
    const RaffleConfig config = m_raffleConfig;
    std::optional<RaffleBuyResponse> answer =
        co_await RaffleServerManager::OnBuyRaffle(config.type, 1, m_buyRaffleCount, true);
    if (!answer) co_return;
    PlayerData& player = PlayerData::Instance();
    // The new balance has to be in place before the buttons are updated below, because Affordable
    // divides the current coins by the price.
    player.ViewCoin().SetValue(answer->current_coins);
    player.Coin().SetValue(answer->current_coins);
    // Back to one ticket while the result popup is up.
    m_buyRaffleCount = 1;
    RefreshTexts();
    // Checks the price of one ticket, matching the count that was just reset. With 30 coins left
    // and a price of 50 the button goes off.
    if (auto* button = buyButton.Get()) button->SetInteractable(player.Coin().Value() >= config.price);
    UpdateAddDimButtons();
    engine::Handle<UIRaffleEarnPopup> popup =
        co_await UIRaffleEarnPopup::Show(E_UIRaffleEarnPopupType::Double, answer->buy_count, config);
    // The handle is empty if the popup is already gone; the page then closes without waiting.
    if (UIRaffleEarnPopup* shown = popup.Get()) co_await shown->WaitForClose();
    Close();
}

void UIRaffleBuy::Register(engine::ComponentRegistry& registry) {
    RegisterView<UIRaffleBuy>(registry)
        .Field("hourlyCardSprite", &UIRaffleBuy::hourlyCardSprite)
        .Field("dailyCardSprite", &UIRaffleBuy::dailyCardSprite)
        .Field("weeklyCardSprite", &UIRaffleBuy::weeklyCardSprite)
        .Field("monthlyCardSprite", &UIRaffleBuy::monthlyCardSprite)
        .Field("addDimEnableSprite", &UIRaffleBuy::addDimEnableSprite)
        .Field("addDimDisableSprite", &UIRaffleBuy::addDimDisableSprite)
        .Field("buyButton", &UIRaffleBuy::buyButton)
        .Field("dimButton", &UIRaffleBuy::dimButton)
        .Field("addButton", &UIRaffleBuy::addButton)
        .Field("closeButton", &UIRaffleBuy::closeButton)
        .Field("coinText", &UIRaffleBuy::coinText)
        .Field("raffleNameText", &UIRaffleBuy::raffleNameText)
        .Field("raffleWinText", &UIRaffleBuy::raffleWinText)
        .Field("raffleBuyDescText", &UIRaffleBuy::raffleBuyDescText)
        .Field("raffleBuyCountText", &UIRaffleBuy::raffleBuyCountText)
        .Field("raffleCardImage", &UIRaffleBuy::raffleCardImage);
}

}  // namespace tindra

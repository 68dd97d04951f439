#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "client/raffle/RaffleProtocol.h"
#include "client/ui/UIBasePage.h"
#include "engine/Forward.h"
#include "engine/async/Task.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Handle.h"

namespace tindra {

/// The page that sells one raffle's tickets for coins: a count between 1 and what the coins and the
/// purchase limit allow, the total price, and the buy button. At most one is open.
class UIRaffleBuy : public UIBasePage {
public:
    /// Opens the page and fills it for `raffleConfig`, without waiting.
    static void Open(RaffleConfig raffleConfig);
    static void Register(engine::ComponentRegistry& registry);

    /// "Enter the ${cash} raffle to win ${cash} cash prize! ..." with its two line breaks.
    static std::string DescText(float cash);

    void InitUI(RaffleConfig raffleConfig);
    int32_t BuyRaffleCount() const { return m_buyRaffleCount; }

    std::shared_ptr<const engine::Sprite> hourlyCardSprite;
    std::shared_ptr<const engine::Sprite> dailyCardSprite;
    std::shared_ptr<const engine::Sprite> weeklyCardSprite;
    std::shared_ptr<const engine::Sprite> monthlyCardSprite;
    std::shared_ptr<const engine::Sprite> addDimEnableSprite;
    std::shared_ptr<const engine::Sprite> addDimDisableSprite;
    engine::Handle<engine::Button> buyButton;
    engine::Handle<engine::Button> dimButton;
    engine::Handle<engine::Button> addButton;
    engine::Handle<engine::Button> closeButton;
    engine::Handle<engine::Text> coinText;
    engine::Handle<engine::Text> raffleNameText;
    engine::Handle<engine::Text> raffleWinText;
    engine::Handle<engine::Text> raffleBuyDescText;
    engine::Handle<engine::Text> raffleBuyCountText;
    engine::Handle<engine::Image> raffleCardImage;

protected:
    void OnOpen() override;

private:
    static engine::Task<void> OpenAsync(RaffleConfig raffleConfig);
    /// Tickets the coins pay for; with no price, the purchase limit.
    int32_t Affordable() const;
    void RefreshTexts();
    void UpdateAddDimButtons();
    void OnDim();
    void OnAdd();
    engine::Task<void> OnBuy();

    int32_t m_buyRaffleCount = 1;
    RaffleConfig m_raffleConfig;
    bool m_buying = false;
};

}  // namespace tindra

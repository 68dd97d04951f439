#pragma once

#include <memory>
#include <optional>
#include <string>

#include "client/mall/MallCards.h"
#include "client/mall/MallProtocol.h"
#include "client/ui/UIBasePage.h"
#include "engine/Forward.h"
#include "engine/async/Task.h"
#include "engine/scene/Handle.h"

namespace tindra {

class UIMallCashPopup;
class UIToastPopup;
class UITipsPopup;

/// One catalogue reward: its card, title, stock, description and price against the token balance. The
/// main button is chosen once, at start: "Redeem" when the tokens suffice, else "Get more tokens" (to the
/// scratch tab). Template "Prefabs/UI/UIMallProductDetail". Main thread only.
class UIMallProductDetail : public UIBasePage {
public:
    static void Register(engine::ComponentRegistry& registry);

    /// Set by the opener before the first frame.
    std::optional<MallRewardInfo> rewardInfo;
    engine::Handle<UIMallCashPopup> cashPopup;
    engine::Handle<UIToastPopup> toastPopup;
    engine::Handle<UITipsPopup> networkTipsPopup;

    engine::Handle<engine::Image> cardImage;
    engine::Handle<engine::Text> titleText;
    engine::Handle<engine::Text> stockText;
    engine::Handle<engine::Text> describeText;
    engine::Handle<engine::Text> priceText;
    engine::Handle<engine::Text> coinText;
    engine::Handle<engine::Button> mainButton;
    engine::Handle<engine::Text> mainButtonText;
    engine::Handle<engine::Button> backButton;
    std::shared_ptr<const engine::Sprite> amazonSprite;
    std::shared_ptr<const engine::Sprite> purlowRedSprite;
    std::shared_ptr<const engine::Sprite> purlowBlueSprite;
    std::shared_ptr<const engine::Sprite> paypalSprite;
    /// Brand labels of the gift-card titles.
    std::string amazonLabel = "Amazon.com";
    std::string purlowLabel = "Purlow.com";

    /// The title of a reward: "$5 Purlow.com Gift Card", "$1 cash out to PayPal".
    std::string Title(const MallRewardInfo& reward) const;

protected:
    void Awake() override;
    void Start() override;

private:
    void OnMainButton();
    void GetMoreTokens();
    engine::Task<void> Redeem();
    engine::Task<void> ShowOutOfStock();

    bool m_CanRedeem = false;
};

}  // namespace tindra

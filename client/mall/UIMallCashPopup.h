#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "client/mall/MallCards.h"
#include "client/mall/MallProtocol.h"
#include "client/ui/UIBasePopup.h"
#include "engine/Forward.h"
#include "engine/async/Task.h"
#include "engine/scene/Handle.h"

namespace tindra {

/// The result of a redemption: "Redeem Successful" with the PayPal value or a gift card's code, or the
/// out-of-stock notice. One action button runs what the caller passed. Template
/// "Prefabs/UI/UIMallCashPopup". Main thread only.
class UIMallCashPopup : public UIBasePopup {
public:
    /// Opens the popup for a redeemed `rewardInfo` (no reward: the out-of-stock form).
    static engine::Task<engine::Handle<UIMallCashPopup>> Show(std::optional<MallRewardInfo> rewardInfo,
                                                              std::function<void()> buttonAction,
                                                              MallRewardRedeemInfo rewardRedeemInfo = {});
    /// Opens the popup in the out-of-stock form.
    static engine::Task<engine::Handle<UIMallCashPopup>> ShowOutOfStock(
        std::optional<MallRewardInfo> rewardInfo, std::function<void()> buttonAction);

    /// Lays the open popup out (what Show does after opening).
    void Fill(const std::optional<MallRewardInfo>& rewardInfo, std::function<void()> buttonAction,
              const MallRewardRedeemInfo& rewardRedeemInfo);

    static void Register(engine::ComponentRegistry& registry);

    engine::Handle<engine::GameObject> titleGroup;
    engine::Handle<engine::Text> titleText;
    engine::Handle<engine::GameObject> outOfStockGroup;
    engine::Handle<engine::Text> outOfStockText;
    engine::Handle<engine::GameObject> copyCodeGroup;
    engine::Handle<engine::Image> copyIcon;
    engine::Handle<engine::Text> codeText;
    engine::Handle<engine::Text> copyValueText;
    engine::Handle<engine::GameObject> paypalGroup;
    engine::Handle<engine::Text> paypalValueText;
    engine::Handle<engine::Button> actionButton;
    engine::Handle<engine::Text> actionText;
    std::shared_ptr<const engine::Sprite> amazonSprite;
    std::shared_ptr<const engine::Sprite> purlowRedSprite;
    std::shared_ptr<const engine::Sprite> purlowBlueSprite;
    std::shared_ptr<const engine::Sprite> paypalSprite;

protected:
    void Awake() override;

private:
    std::function<void()> m_Action;
};

}  // namespace tindra

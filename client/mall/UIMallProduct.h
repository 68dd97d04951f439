#pragma once

#include <memory>
#include <optional>

#include "client/mall/MallProtocol.h"
#include "engine/Forward.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace tindra {

class UIMallProductList;

/// One catalogue cell: card, value and price; a tap opens the reward's detail page. Main thread only.
class UIMallProduct : public engine::Component {
public:
    static void Register(engine::ComponentRegistry& registry);

    std::optional<MallRewardInfo> rewardInfo;
    engine::Handle<UIMallProductList> superView;
    engine::Handle<engine::Image> picture;
    engine::Handle<engine::Text> valueText;
    engine::Handle<engine::Text> costText;
    engine::Handle<engine::Button> button;
    std::shared_ptr<const engine::Sprite> amazonSprite;
    std::shared_ptr<const engine::Sprite> purlowRedSprite;
    std::shared_ptr<const engine::Sprite> purlowBlueSprite;
    std::shared_ptr<const engine::Sprite> paypalSprite;

protected:
    void Awake() override;
    void Start() override;
};

}  // namespace tindra

#pragma once

#include <memory>
#include <vector>

#include "client/ui/UIBaseComponent.h"
#include "engine/Forward.h"
#include "engine/async/Task.h"
#include "engine/scene/Handle.h"

namespace tindra {

enum class UIWheelConfigSelectType : int32_t { None = 0, Highlight = 1 };
/// What a Lucky Spin slot pays.
enum class UISpinWheelAngelAwardType : int32_t { Money = 0, Coin = 1, FreeSpin = 2 };

/// The wheel's geometry and pictures, set by its template: slot angle, slot backgrounds in turn, the
/// award icons and the winning slot's highlight.
class UIWheelConfigObject : public UIBaseComponent {
public:
    static void Register(engine::ComponentRegistry& registry);

    /// Shows the highlight on a winning slot's background for 500 ms (with Highlight and a highlight set).
    engine::Task<void> SelectMethod(engine::Handle<engine::Image> image);
    /// The icon of an award kind; none for any other value.
    std::shared_ptr<const engine::Sprite> GetAngelIconImageWithType(UISpinWheelAngelAwardType type) const;

    std::shared_ptr<const engine::Sprite> moneyAwardSprite;
    std::shared_ptr<const engine::Sprite> coinAwardSprite;
    std::shared_ptr<const engine::Sprite> freeSpinAwardSprite;
    float angelDegree = 45;
    std::vector<std::shared_ptr<const engine::Sprite>> angelImages;
    std::shared_ptr<const engine::Sprite> highlightImage;
    UIWheelConfigSelectType selectType = UIWheelConfigSelectType::Highlight;
};

}  // namespace tindra

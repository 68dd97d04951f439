#pragma once

#include <memory>

#include "client/ui/UIBaseComponent.h"
#include "engine/Forward.h"
#include "engine/core/Subscription.h"
#include "engine/scene/Handle.h"

namespace tindra {

/// The look of one account toggle in the account choice: its children "Coin", "Cash" and
/// "AvatarCircle" take the selected or normal background, "TextName" and "TextName1" turn white when
/// selected and black when not. Follows the sibling Toggle from creation on. Main thread only.
class ChoosePlayerToggle : public UIBaseComponent {
public:
    static void Register(engine::ComponentRegistry& registry);

    std::shared_ptr<const engine::Sprite> coinSelectSprite;
    std::shared_ptr<const engine::Sprite> coinNormalSprite;
    std::shared_ptr<const engine::Sprite> cashSelectSprite;
    std::shared_ptr<const engine::Sprite> cashNormalSprite;
    std::shared_ptr<const engine::Sprite> avatarSelectSprite;
    std::shared_ptr<const engine::Sprite> avatarNormalSprite;

    /// Shows the look of `selected`.
    void Refresh(bool selected);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::Subscription m_Changed;
};

}  // namespace tindra

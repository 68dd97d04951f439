#pragma once

#include <memory>

#include "client/community/CheckInProtocol.h"
#include "client/community/E_CheckInStatus.h"
#include "client/ui/UIBaseComponent.h"
#include "engine/Forward.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Text.h"

namespace tindra {

/// One small day tile of the check-in popup: "Day" and the day, "+" and the first reward, styled by its
/// status. Main thread only.
class UICheckInItem : public UIBaseComponent {
public:
    static void Register(engine::ComponentRegistry& registry);

    /// Styles the tile for `status`.
    void SetStatus(E_CheckInStatus status);
    /// Shows the rule's day and first reward; with no rule (a tile beyond the ladder) or no reward the
    /// value stays empty.
    void SetValues(const CheckInRewardRule* rule);
    E_CheckInStatus Status() const { return m_Status; }

    engine::Text::FontStyle regularFont = engine::Text::FontStyle::Normal;
    engine::Text::FontStyle boldFont = engine::Text::FontStyle::Bold;
    engine::Text::FontStyle blackFont = engine::Text::FontStyle::Bold;
    std::shared_ptr<const engine::Sprite> coinCheckedSprite;
    std::shared_ptr<const engine::Sprite> coinCheckSprite;
    std::shared_ptr<const engine::Sprite> coinUnCheckSprite;
    std::shared_ptr<const engine::Sprite> bgCheckedSprite;
    std::shared_ptr<const engine::Sprite> bgCheckSprite;
    std::shared_ptr<const engine::Sprite> bgUnCheckSprite;
    engine::Handle<engine::Image> bgImage;
    engine::Handle<engine::Image> coinIconImage;
    engine::Handle<engine::Text> dayText;
    engine::Handle<engine::Text> coinValueText;
    engine::Handle<engine::GameObject> markIcon;

private:
    E_CheckInStatus m_Status = E_CheckInStatus::UnCheck;
};

}  // namespace tindra

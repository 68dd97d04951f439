/*
 * Declares the seventh-day tile, whose public fields are bound by name through Register and then
 * read by SetStatus to style it.
 */
#pragma once

#include <memory>

#include "client/community/E_CheckInStatus.h"
#include "client/ui/UIBaseComponent.h"
#include "engine/Forward.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Text.h"

namespace tindra {

/// The big seventh-day tile of the check-in popup; its texts come from the template, only its look
/// follows the status. Main thread only.
class UICheckInItemDay7 : public UIBaseComponent {
public:
    static void Register(engine::ComponentRegistry& registry);

    // Reads the fonts and sprites at the moment of the call, so they must be set before it; a
    // later change to them shows only after another call.
    void SetStatus(E_CheckInStatus status);
    E_CheckInStatus Status() const { return m_Status; }

    engine::Text::FontStyle regularFont = engine::Text::FontStyle::Normal;
    engine::Text::FontStyle boldFont = engine::Text::FontStyle::Bold;
    // Starts equal to boldFont, so the two look the same until one is set differently.
    engine::Text::FontStyle blackFont = engine::Text::FontStyle::Bold;
    std::shared_ptr<const engine::Sprite> cashCheckedSprite;
    std::shared_ptr<const engine::Sprite> cashCheckSprite;
    std::shared_ptr<const engine::Sprite> cashUnCheckSprite;
    std::shared_ptr<const engine::Sprite> bgCheckedSprite;
    std::shared_ptr<const engine::Sprite> bgCheckSprite;
    std::shared_ptr<const engine::Sprite> bgUnCheckSprite;
    engine::Handle<engine::Image> bgImage;
    engine::Handle<engine::Image> cashImage;
    engine::Handle<engine::Text> text;
    engine::Handle<engine::Text> dayText;
    engine::Handle<engine::GameObject> markObject;

private:
    // The starting value comes without any styling; look and status agree only after the first
    // SetStatus.
    E_CheckInStatus m_Status = E_CheckInStatus::UnCheck;
};

}  // namespace tindra

#pragma once

#include <memory>
#include <vector>

#include "client/ui/UIBasePopup.h"
#include "engine/Forward.h"
#include "engine/async/Task.h"
#include "engine/scene/Handle.h"

namespace tindra {

/// Asks for a one-to-five-star rating. The close button shows 3 s after opening; rating with no star is
/// ignored; five stars open the store page (the "store-page-url" setting). Stores RateStarCount and
/// RateDontShow. Template "Prefabs/UI/UIRatePopup". Main thread only.
class UIRatePopup : public UIBasePopup {
public:
    /// Opens the popup; callers await its WaitForClose().
    static engine::Task<engine::Handle<UIRatePopup>> ShowRate();

    /// Registers the view and its fields for templates.
    static void Register(engine::ComponentRegistry& registry);

    int rate = 0;  // 0 = no star chosen yet
    bool dontShow = false;
    std::vector<engine::Handle<engine::Button>> starButtons;
    std::shared_ptr<const engine::Sprite> startIconNormalSprite;
    std::shared_ptr<const engine::Sprite> startIconSelectSprite;
    std::shared_ptr<const engine::Sprite> markIconNormalSprite;
    std::shared_ptr<const engine::Sprite> markIconSelectSprite;
    engine::Handle<engine::Button> rateButton;
    engine::Handle<engine::Button> dontShowButton;
    engine::Handle<engine::Button> closeButton;
    /// The mark's picture inside the don't-ask button.
    engine::Handle<engine::Image> markIcon;

protected:
    void Awake() override;
    void OnOpen() override;
    /// The back key dismisses like the close button, and only once that is shown.
    void OnBackKey() override;

private:
    void OnStarClick(int star);
    void OnDontShowClick();
    void OnCloseClick();
    void OnRateClick();
    engine::Task<void> ShowCloseLater();
};

}  // namespace tindra

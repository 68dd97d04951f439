#pragma once

#include <functional>
#include <memory>

#include "client/ui/UIBasePopup.h"
#include "engine/Forward.h"
#include "engine/async/Task.h"
#include "engine/render/Color.h"
#include "engine/scene/Handle.h"

namespace tindra {

/// What a tips popup is about; picks its title, text, button and picture.
enum class E_UITipsPopupType { NetWork = 0, Video = 1, OfferWall = 2 };

/// The tips popup: connection error, video not ready, offer wall not ready. A queued popup that closes
/// itself from its buttons and never on the back key. Template "Prefabs/UI/UITipsPopup". Main thread.
class UITipsPopup : public UIBasePopup {
public:
    /// Opens the tips popup and fills it for `type`. The action button runs `buttonAction` (when given)
    /// and then closes the popup. Completes once the popup is open (after any queued popup before it);
    /// the handle goes null when the popup is gone, so callers that retry await its WaitForClose().
    static engine::Task<engine::Handle<UITipsPopup>> Show(E_UITipsPopupType type,
                                                          std::function<void()> buttonAction = {});

    /// Fills the open popup for `type` (what Show does after opening).
    void Fill(E_UITipsPopupType type, std::function<void()> buttonAction);

    /// Registers the view and its fields for templates.
    static void Register(engine::ComponentRegistry& registry);

    std::shared_ptr<const engine::Sprite> videoSprite;
    std::shared_ptr<const engine::Sprite> networkSprite;
    std::shared_ptr<const engine::Sprite> offerwallSprite;
    std::shared_ptr<const engine::Sprite> offerwallButtonSprite;
    E_UITipsPopupType type = E_UITipsPopupType::NetWork;
    engine::Handle<engine::Image> titleImage;
    engine::Handle<engine::Text> titleText;
    engine::Handle<engine::Text> descText;
    engine::Handle<engine::Text> actionText;
    engine::Color titleOfferWallTextColor = engine::Color::White();
    engine::Color okButtonOfferWallTextColor = engine::Color::White();
    engine::Handle<engine::Button> actionButton;
    engine::Handle<engine::Button> closeButton;

protected:
    void Awake() override;
    /// Stays open on the back key.
    void OnBackKey() override {}

private:
    void OnAction();

    std::function<void()> m_Action;
};

}  // namespace tindra

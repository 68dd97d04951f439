#pragma once

#include "client/ui/UIBaseComponent.h"
#include "engine/Forward.h"
#include "engine/async/Task.h"
#include "engine/core/Subscription.h"
#include "engine/scene/Handle.h"
#include "engine/tween/Tween.h"

namespace tindra {

/// The promotional strip near the top of the main page. While the player has no Facebook id stored it
/// shows the login panel and rotates the panels: each stays stayDuration, then the strip slides one panel
/// (kPanelStep, the panel width of the view) to the left over aniDuration. With an id stored only the other
/// panels show and nothing slides. Main thread only.
class MainPageBanner : public UIBaseComponent {
public:
    /// One panel's width in the view; the strip moves by this much per step.
    static constexpr float kPanelStep = 608.0f;

    /// Registers the view and its template fields.
    static void Register(engine::ComponentRegistry& registry);

    engine::Handle<engine::GameObject> bannerLogin;
    engine::Handle<engine::GameObject> bannerSlogan;
    engine::Handle<engine::GameObject> bannerContent;
    float stayDuration = 5.0f;
    float aniDuration = 1.0f;
    engine::Handle<engine::Button> loginButton;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void Refresh();
    engine::Task<void> SlideCycle(int generation);

    engine::Tween m_Slide;
    int m_Generation = 0;
    engine::Subscription m_FBLogin;
};

}  // namespace tindra

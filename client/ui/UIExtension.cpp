#include "client/ui/UIExtension.h"

#include <memory>

#include "engine/core/Time.h"

namespace tindra {

void UIExtension::AddButtonClickListenner(engine::Button& button, std::function<void()> onClick,
                                          engine::Component& owner, float skip) {
    engine::Handle<engine::Component> alive(owner);
    // Real time, not game time: popups pause the game with a time scale of 0 and still need their buttons.
    auto lastAccepted = std::make_shared<double>(-1.0);
    auto subscription = button.OnClick().Subscribe([alive, onClick = std::move(onClick), lastAccepted, skip] {
        if (!alive.IsAlive()) return;
        double now = engine::Time::RealtimeSinceStartup();
        if (*lastAccepted >= 0.0 && now - *lastAccepted < skip) return;
        *lastAccepted = now;
        onClick();
    });
    detail::OwnedSubscriptions::On(owner.Owner()).Keep(std::move(subscription));
}

void UIExtension::KeepUntilDestroyed(engine::GameObject& object, engine::Subscription subscription) {
    detail::OwnedSubscriptions::On(object).Keep(std::move(subscription));
}

}  // namespace tindra

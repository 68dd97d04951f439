#pragma once

#include "engine/scene/Handle.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventHandlers.h"

namespace tindra {

/// Squashes its button while pressed and bounces it back on release; the click itself stays the
/// button's. Sits on the button's object. Ignores drags, so a button inside a scroll view still lets the
/// view scroll. Main thread only; tweens run on the game's (scaled) time.
class ScaleableButton : public engine::Component,
                        public engine::IPointerDownHandler,
                        public engine::IPointerUpHandler {
public:
    float downScale = 0.9f;
    float upScale = 1.1f;
    float downDuration = 0.2f;
    float upDuration = 0.1f;
    float resetDuration = 0.1f;

    /// The button on this object (looked up on first use), or null.
    engine::Button* Button();
    /// The button's own interactable switch (false without a button).
    bool Interactable();
    void SetInteractable(bool interactable);

    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;

protected:
    void OnDestroy() override;

private:
    bool CanAnimate();
    void StopTween();

    engine::Handle<engine::Button> m_button;
    engine::Tween scaleTween;
};

}  // namespace tindra

#pragma once

#include "client/ui/UIBaseComponent.h"
#include "engine/Forward.h"
#include "engine/scene/Handle.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

namespace tindra {

class UILotto;

/// A sub-page of the lotto tab: it slides in from the right over the others and knows its tab.
class UILottoSubPage : public UIBaseComponent {
public:
    static constexpr float kOffScreenX = 720.0f;
    static constexpr double kSlideSeconds = 0.25;

    /// Slides to x = 0.
    void PlayPushForward();
    /// Slides back out to the right.
    void PlayPushBackwards();
    engine::Tween pushAnimator;
    engine::Tween presentAnimator;

    engine::Handle<UILotto> lotto;

protected:
    void OnDestroy() override;
    /// The normal page eases in and out; the others use the default.
    virtual engine::Ease SlideEase() const;

private:
    void Slide(float toX);
};

}  // namespace tindra

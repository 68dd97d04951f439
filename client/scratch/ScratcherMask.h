#pragma once

#include <memory>

#include "client/scratch/ScratcherMaskComponent.h"
#include "engine/Forward.h"
#include "engine/async/Task.h"
#include "engine/core/Event.h"
#include "engine/core/Subscription.h"
#include "engine/render/Rect.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Vector2.h"
#include "engine/ui/RawImage.h"

namespace tindra {

/// One card's cover: strokes erase it in place with the brush; when a stroke ends the cleared share is
/// read from the brush's exact count (no read-back), and past `successPercentage` the card counts as
/// scratched. Discarded at most once. Main thread only.
class ScratcherMask : public engine::Component {
public:
    /// The cover's rectangle (the picture's size in canvas units, pivot lower-left).
    engine::Handle<engine::GameObject> mainRect;
    engine::Handle<engine::RawImage> mainImg;
    float drawRange = 0.1f;
    float successPercentage = 0.8f;
    float finishAnimationDuration = 0.2f;
    ScratcherMaskComponent component;
    /// Raised once, when the card counts as scratched.
    engine::Event<> OnScratchFinish;
    /// The previous cover while it flies away; strokes are ignored meanwhile.
    engine::Handle<ScratcherMask> oldMask;

    /// The texture shown and painted; setting it shows it and hands it to the brush.
    const std::shared_ptr<engine::Texture>& MainTexture() const { return component.drawingTex; }
    void SetMainTexture(std::shared_ptr<engine::Texture> texture);
    /// Starts accepting strokes.
    void StartScratch();
    /// The cover's base picture: a copy is painted, another kept to restore on discard.
    void UpdateImage(const engine::Texture& maskTex);
    /// Stops strokes and shows the plain background. At most once.
    engine::Task<void> Discard();
    /// Throws the cover off (it flies up turning and fading), then destroys it. At most once; a second
    /// call waits for nothing.
    engine::Task<void> DiscardAnimation();
    /// The cover's size in screen pixels (the picture's size at the reference scale); only the size counts.
    engine::Rect GetMainImageRect() const;
    bool IsDiscarded() const { return m_Discard; }

    /// A stroke step: the touch and the one before, in the cover's local units ((0, 0) first).
    void OnPlayerInput(engine::Vector2 touch, engine::Vector2 last);
    /// The end of a stroke: measure once.
    void OnPlayerStop();
    /// The cleared share is above the threshold.
    bool CheckPaintResult() const;

    static void Register(engine::ComponentRegistry& registry);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::Task<void> OnDrawOver();

    bool m_Discard = false;
    bool m_SetFirst = false;
    bool m_DiscardAnimating = false;
    engine::Subscription m_OnWillGet;
    engine::Subscription m_OnTouch;
    engine::Subscription m_OnStop;
};

}  // namespace tindra

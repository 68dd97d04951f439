/*
 * Builds one sequence that moves, turns and fades an object together: Append places the move and
 * Join runs the others beside it. From (0, 0) and angle 0 it ends at (260, 900) and -35, and
 * nothing here puts the object back afterwards.
 */
#include "client/scratch/ScratcherThrowAnimation.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"

namespace tindra {

engine::Sequence PlayThrowAnimation(engine::GameObject& target) {
    engine::Handle<engine::GameObject> self(&target);
    const engine::Vector2 at = target.Transform().AnchoredPosition();
    engine::Sequence clip = engine::Tweens::CreateSequence();
    clip.Append(engine::Tweens::AnchorMove(self, {at.x + 260, at.y + 900}, kThrowAnimationSeconds)
                    .SetEase(engine::Ease::InQuad));
    clip.Join(engine::Tweens::Rotate(self, target.Transform().LocalRotationZ() - 35, kThrowAnimationSeconds)
                  .SetEase(engine::Ease::InQuad));
    if (auto* group = target.GetComponent<engine::CanvasGroup>())
        clip.Join(
            engine::Tweens::Fade(engine::Handle<engine::CanvasGroup>(group), 0.0f, kThrowAnimationSeconds));
    // Binding lets Tweens::Kill on the same object stop the whole sequence.
    clip.SetTarget(self);
    return clip;
}

}  // namespace tindra

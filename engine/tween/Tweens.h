#pragma once

#include <functional>
#include <type_traits>

#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Vector2.h"
#include "engine/tween/IAlphaTarget.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"

namespace engine {

/// Starting tweens. Every tween on an object or component is bound to its handle: it ends, untouched,
/// once the target is destroyed. Durations are seconds; the ease is OutQuad unless set. Main thread only;
/// a TweenManager must exist.
class Tweens {
public:
    /// A free value through a getter and a setter. Not bound to anything: if either reaches into an
    /// object, bind the tween with SetTarget so it cannot outlive it.
    static Tween To(std::function<float()> getter, std::function<void(float)> setter, float end,
                    double duration);
    static Tween To(std::function<Vector2()> getter, std::function<void(Vector2)> setter, Vector2 end,
                    double duration);

    /// The RectTransform's anchored position.
    static Tween AnchorMove(Handle<GameObject> target, Vector2 end, double duration);
    static Tween AnchorMoveX(Handle<GameObject> target, float end, double duration);
    static Tween AnchorMoveY(Handle<GameObject> target, float end, double duration);
    /// The local position, through LocalPositionAccess.
    static Tween LocalMove(Handle<GameObject> target, Vector2 end, double duration);
    static Tween LocalMoveX(Handle<GameObject> target, float end, double duration);
    static Tween LocalMoveY(Handle<GameObject> target, float end, double duration);
    static Tween Scale(Handle<GameObject> target, Vector2 end, double duration);
    static Tween Scale(Handle<GameObject> target, float end, double duration) {
        return Scale(target, {end, end}, duration);
    }
    /// The z rotation in degrees, as a plain number: from 0 to 720 turns twice.
    static Tween Rotate(Handle<GameObject> target, float endDegrees, double duration);

    /// The opacity of a component that implements IAlphaTarget (an image, a canvas group).
    template <typename T>
    static Tween Fade(Handle<T> target, float endAlpha, double duration) {
        static_assert(std::is_base_of_v<IAlphaTarget, T>,
                      "Fade needs a component that implements IAlphaTarget");
        return To(
                   [target] {
                       auto* graphic = target.Get();
                       return graphic ? graphic->Alpha() : 0.0f;
                   },
                   [target](float alpha) {
                       if (auto* graphic = target.Get()) graphic->SetAlpha(alpha);
                   },
                   endAlpha, duration)
            .SetTarget(target);
    }
    template <typename T>
    static Tween Fade(T& target, float endAlpha, double duration) {
        return Fade(Handle<T>(target), endAlpha, duration);
    }

    /// An empty sequence to fill with Append/Join/Insert.
    static Sequence CreateSequence();

    /// Kills every tween bound to the object or component (not those inside sequences); returns how many.
    template <typename T>
    static int Kill(Handle<T> target, KillMode mode = KillMode::Stop) {
        return KillTweensOf(target.Id(), mode);
    }
    static int KillTweensOf(HandleId target, KillMode mode = KillMode::Stop);
};

}  // namespace engine

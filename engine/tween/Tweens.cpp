/*
 * Builds tweens and hands them to the current TweenManager, which must already exist. Value tweens
 * go through Start, which wraps a getter and a setter in a PropertyTweener; the functions that
 * take a GameObject reach it through OnTransform, which also binds the tween to that object. The
 * manager receives the owning pointer, while the Tween or Sequence given back to the caller is
 * made from a weak one.
 */
#include "engine/tween/Tweens.h"

#include <memory>

#include "engine/tween/LocalPositionAccess.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/detail/PropertyTweener.h"
#include "engine/tween/detail/SequenceCore.h"

namespace engine {

namespace {

template <typename V>
Tween Start(std::function<V()> getter, std::function<void(V)> setter, V end, double duration) {
    auto core =
        std::make_shared<detail::PropertyTweener<V>>(std::move(getter), std::move(setter), end, duration);
    // Taken before the move below, which leaves `core` empty.
    std::weak_ptr<detail::TweenCore> handle = core;
    TweenManager::Get().Add(std::move(core));
    return Tween(handle);
}

// A tween on one value of the target's RectTransform; reads and writes go through the handle.
template <typename V, typename Get, typename Set>
Tween OnTransform(Handle<GameObject> target, V end, double duration, Get get, Set set) {
    // The lambdas hold the handle and resolve it on each call, since the object may be destroyed
    // while the tween still exists. A dead target then reads as a zero value and writes to it are
    // dropped.
    return Start<V>(
               [target, get] {
                   auto* object = target.Get();
                   return object ? get(*object) : V{};
               },
               [target, set](V value) {
                   if (auto* object = target.Get()) set(*object, value);
               },
               end, duration)
        .SetTarget(target);
}

}  // namespace

Tween Tweens::To(std::function<float()> getter, std::function<void(float)> setter, float end,
                 double duration) {
    return Start<float>(std::move(getter), std::move(setter), end, duration);
}

Tween Tweens::To(std::function<Vector2()> getter, std::function<void(Vector2)> setter, Vector2 end,
                 double duration) {
    return Start<Vector2>(std::move(getter), std::move(setter), end, duration);
}

// Writes both axes on each step, so it overrides an AnchorMoveX or AnchorMoveY running on the same
// object whenever it is the later one to write.
Tween Tweens::AnchorMove(Handle<GameObject> target, Vector2 end, double duration) {
    return OnTransform<Vector2>(
        target, end, duration, [](GameObject& o) { return o.Transform().AnchoredPosition(); },
        [](GameObject& o, Vector2 v) { o.Transform().SetAnchoredPosition(v); });
}

Tween Tweens::AnchorMoveX(Handle<GameObject> target, float end, double duration) {
    return OnTransform<float>(
        target, end, duration, [](GameObject& o) { return o.Transform().AnchoredPosition().x; },
        [](GameObject& o, float x) {
            // Only x is tweened; y is read back at each write, so an AnchorMoveY on the same
            // object can run at the same time without either undoing the other.
            o.Transform().SetAnchoredPosition({x, o.Transform().AnchoredPosition().y});
        });
}

Tween Tweens::AnchorMoveY(Handle<GameObject> target, float end, double duration) {
    return OnTransform<float>(
        target, end, duration, [](GameObject& o) { return o.Transform().AnchoredPosition().y; },
        [](GameObject& o, float y) {
            // The mirror case: x is taken from the object as it stands now, not from when the
            // tween began.
            o.Transform().SetAnchoredPosition({o.Transform().AnchoredPosition().x, y});
        });
}

Tween Tweens::LocalMove(Handle<GameObject> target, Vector2 end, double duration) {
    // The accessor is fetched inside the lambdas, so on each read and write and not once when the
    // tween is made.
    return OnTransform<Vector2>(
        target, end, duration, [](GameObject& o) { return GetLocalPositionAccess().get(o); },
        [](GameObject& o, Vector2 v) { GetLocalPositionAccess().set(o, v); });
}

Tween Tweens::LocalMoveX(Handle<GameObject> target, float end, double duration) {
    return OnTransform<float>(
        target, end, duration, [](GameObject& o) { return GetLocalPositionAccess().get(o).x; },
        [](GameObject& o, float x) {
            // The current y is passed back along with the new x, because the accessor sets the
            // whole position.
            GetLocalPositionAccess().set(o, {x, GetLocalPositionAccess().get(o).y});
        });
}

Tween Tweens::LocalMoveY(Handle<GameObject> target, float end, double duration) {
    return OnTransform<float>(
        target, end, duration, [](GameObject& o) { return GetLocalPositionAccess().get(o).y; },
        [](GameObject& o, float y) {
            GetLocalPositionAccess().set(o, {GetLocalPositionAccess().get(o).x, y});
        });
}

Tween Tweens::Scale(Handle<GameObject> target, Vector2 end, double duration) {
    return OnTransform<Vector2>(
        target, end, duration, [](GameObject& o) { return o.Transform().LocalScale(); },
        [](GameObject& o, Vector2 v) { o.Transform().SetLocalScale(v); });
}

// The angle is interpolated without wrapping, so it does not seek the shorter way: from a reading
// of 350 to an end of 10 it turns back through 340 degrees.
Tween Tweens::Rotate(Handle<GameObject> target, float endDegrees, double duration) {
    return OnTransform<float>(
        target, endDegrees, duration, [](GameObject& o) { return o.Transform().LocalRotationZ(); },
        [](GameObject& o, float z) { o.Transform().SetLocalRotationZ(z); });
}

// The sequence is registered while still empty, with a duration of 0. If nothing has been added by
// its first update, it completes there and, with the default auto-kill, is killed.
Sequence Tweens::CreateSequence() {
    auto core = std::make_shared<detail::SequenceCore>();
    std::weak_ptr<detail::TweenCore> handle = core;
    TweenManager::Get().Add(std::move(core));
    return Sequence(handle);
}

// Tweens without a target never match, so those made with To are left alone unless SetTarget bound
// them.
int Tweens::KillTweensOf(HandleId target, KillMode mode) {
    return TweenManager::Get().KillTweensOf(target, mode);
}

}  // namespace engine

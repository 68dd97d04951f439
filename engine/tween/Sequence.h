#pragma once

#include <functional>

#include "engine/tween/Tween.h"

namespace engine {

/// A handle to a sequence: a timeline of tweens and callbacks played as one tween (Tweens::CreateSequence).
/// Build it right after creating it, before its first frame; once it has started, changes are refused
/// with an error log. A tween added to it must be fresh (not started, not in another sequence, finite);
/// from then on the sequence drives it, and killing the sequence kills it.
class Sequence : public Tween {
public:
    Sequence() = default;
    explicit Sequence(std::weak_ptr<detail::TweenCore> core) : Tween(std::move(core)) {}

    /// At the end of the timeline.
    Sequence& Append(const Tween& tween);
    /// Alongside the entry added last (same start).
    Sequence& Join(const Tween& tween);
    /// At `seconds` from the start of the timeline, whatever else is there.
    Sequence& Insert(double seconds, const Tween& tween);
    /// A pause at the end of the timeline.
    Sequence& AppendInterval(double seconds);
    /// A call at the end of the timeline (once per loop, in the Tweens phase).
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& InsertCallback(double seconds, std::function<void()> callback);

private:
    enum class Place { End, WithLast, At };
    Sequence& Add(Place place, double seconds, const Tween& tween);
    bool Editable(const char* what) const;
};

}  // namespace engine

/*
 * Builds a sequence's timeline through a weak handle. Each public call first passes Editable, then
 * hands its entry to the SequenceCore with a start time; the three tween-adding calls share Add,
 * which also vets the child. A refused call changes nothing and still returns the handle, so a
 * chain carries on without that entry.
 */
#include "engine/tween/Sequence.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/tween/detail/SequenceCore.h"

namespace engine {

namespace {
// The cast is unchecked: a Sequence handle must have been made from a SequenceCore.
std::shared_ptr<detail::SequenceCore> AsSequence(const std::shared_ptr<detail::TweenCore>& core) {
    return std::static_pointer_cast<detail::SequenceCore>(core);
}
// A tween whose clock has moved no longer counts as fresh, even if HasStarted is still false.
bool IsFresh(const detail::TweenCore& core) {
    return !core.HasStarted() && core.elapsed == 0.0;
}
}  // namespace

bool Sequence::Editable(const char* what) const {
    auto core = Lock();
    // An expired or killed sequence is refused silently; only a live one that is past editing logs
    // an error.
    if (!core || core->IsKilled()) return false;
    if (!IsFresh(*core) || core->nested) {
        Debug::LogError(std::string("Sequence::") + what + " refused: the sequence has started or is nested");
        return false;
    }
    return true;
}

Sequence& Sequence::Add(Place place, double seconds, const Tween& tween) {
    if (!Editable("Append")) return *this;
    auto self = AsSequence(Lock());
    auto child = tween.m_Core.lock();
    if (!child || child->IsKilled() || child->nested || !IsFresh(*child) || child == self) {
        Debug::LogError("Sequence: only a fresh tween that is in no sequence can be added");
        return *this;
    }
    if (child->IsEndless()) {
        Debug::LogWarning("Sequence: an endless tween inside a sequence plays once");
        child->settings.loops = 1;
    }
    // WithLast reuses the start of the last entry and End the current end, so both must be read
    // before the child is added. A negative time is clamped to 0.
    double at = place == Place::End ? self->End() : place == Place::WithLast ? self->LastStart() : seconds;
    // Marked before the pointer is moved away; from here on Controllable refuses direct control of
    // the child.
    child->nested = true;
    self->AddTween(std::max(0.0, at), std::move(child));
    return *this;
}

Sequence& Sequence::Append(const Tween& tween) {
    return Add(Place::End, 0.0, tween);
}
Sequence& Sequence::Join(const Tween& tween) {
    return Add(Place::WithLast, 0.0, tween);
}
Sequence& Sequence::Insert(double seconds, const Tween& tween) {
    return Add(Place::At, seconds, tween);
}

Sequence& Sequence::AppendInterval(double seconds) {
    if (Editable("AppendInterval")) AsSequence(Lock())->AddInterval(seconds);
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    if (Editable("AppendCallback")) {
        auto self = AsSequence(Lock());
        self->AddCallback(self->End(), std::move(callback));
    }
    return *this;
}

Sequence& Sequence::InsertCallback(double seconds, std::function<void()> callback) {
    if (Editable("InsertCallback"))
        AsSequence(Lock())->AddCallback(std::max(0.0, seconds), std::move(callback));
    return *this;
}

}  // namespace engine

/*
 * Implements the tween handle: each call locks the weak pointer and does nothing, or returns a
 * neutral value, when the core is gone. Calls that affect timing or playback go through
 * Controllable, which also turns away killed and nested tweens. Ease, clock, auto-kill, target and
 * callback setters use plain Lock, so they still write to the settings of a tween inside a
 * sequence.
 */
#include "engine/tween/Tween.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/tween/detail/TweenCore.h"

namespace engine {

namespace {
// Taken by value so that the coroutine frame holds its own copy; a reference into the core would
// dangle once the core is freed during the wait.
Task<void> WaitFor(TaskCompletionSource<void> completion) {
    co_await completion;
}
}  // namespace

// The returned shared_ptr keeps the core alive until the caller is done, even if a callback run by
// Kill or Complete drops the other owners.
std::shared_ptr<detail::TweenCore> Tween::Controllable(const char* what) const {
    auto core = m_Core.lock();
    if (!core || core->IsKilled()) return nullptr;
    if (core->nested) {
        Debug::LogWarning(std::string("Tween::") + what + " ignored: the tween is driven by its sequence");
        return nullptr;
    }
    return core;
}

Tween& Tween::SetDelay(double seconds) {
    if (auto core = Controllable("SetDelay")) core->settings.delay = std::max(0.0, seconds);
    return *this;
}

Tween& Tween::SetEase(Ease ease) {
    if (auto core = Lock()) core->settings.ease = ease;
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    auto core = Controllable("SetLoops");
    if (!core) return *this;
    if (!core->SupportsLoopType(type)) {
        Debug::LogWarning("Tween::SetLoops: a sequence loops by restarting only");
        type = LoopType::Restart;
    }
    // Any negative count is stored as -1, the endless value; 0 is stored unchanged.
    core->settings.loops = loops < 0 ? -1 : loops;
    core->settings.loopType = type;
    return *this;
}

Tween& Tween::SetUpdate(TimeKind kind) {
    if (auto core = Lock()) core->settings.timeKind = kind;
    return *this;
}

Tween& Tween::SetAutoKill(bool autoKill) {
    if (auto core = Lock()) core->settings.autoKill = autoKill;
    return *this;
}

Tween& Tween::SetTargetId(HandleId target) {
    if (auto core = Lock()) {
        // A separate flag records the binding, so the id's own value never has to mean "no
        // target".
        core->settings.hasTarget = true;
        core->settings.target = target;
    }
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    if (auto core = Lock()) core->settings.onComplete = std::move(callback);
    return *this;
}

Tween& Tween::OnKill(std::function<void()> callback) {
    if (auto core = Lock()) core->settings.onKill = std::move(callback);
    return *this;
}

void Tween::Kill(KillMode mode) {
    if (auto core = Controllable("Kill")) core->Kill(mode);
}

void Tween::Complete() {
    if (auto core = Controllable("Complete")) core->CompleteNow();
}

void Tween::Pause() {
    if (auto core = Controllable("Pause")) core->playing = false;
}

void Tween::Play() {
    // A finished tween that was kept stays stopped here; Restart is the way to run it again,
    // because it rewinds first.
    if (auto core = Controllable("Play")) core->playing = !core->IsComplete();
}

void Tween::Rewind() {
    if (auto core = Controllable("Rewind")) {
        core->Rewind();
        core->playing = false;
    }
}

void Tween::Restart() {
    if (auto core = Controllable("Restart")) {
        core->Rewind();
        core->playing = true;
    }
}

bool Tween::IsActive() const {
    auto core = Lock();
    return core && !core->IsKilled();
}

bool Tween::IsPlaying() const {
    auto core = Lock();
    return core && !core->IsKilled() && core->playing;
}

bool Tween::IsComplete() const {
    auto core = Lock();
    // Unlike IsActive and IsPlaying, this does not test for a kill, so a killed core that still
    // exists gives its own answer.
    return core && core->IsComplete();
}

double Tween::Duration() const {
    auto core = Lock();
    return core ? core->settings.duration : 0.0;
}

Task<void> Tween::AwaitCompletion() const {
    auto core = Lock();
    // With the core gone there is no completion source left to wait on, so the caller gets a
    // finished task instead of one that would hang.
    if (!core) return CompletedTask();
    return WaitFor(core->completion);
}

}  // namespace engine

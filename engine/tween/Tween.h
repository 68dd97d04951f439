#pragma once

#include <functional>
#include <memory>
#include <type_traits>

#include "engine/async/Task.h"
#include "engine/async/TimeKind.h"
#include "engine/scene/Handle.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenOptions.h"

namespace engine {

namespace detail {
class TweenCore;
}

/// A handle to a running tween (made by Tweens::...). Cheap to copy; it does not keep the tween alive, and
/// every call on it after the tween ended — or on a default-constructed handle — does nothing.
///
/// A new tween starts playing at once: it advances from the next frame's Tweens phase on, and reads its
/// start value when its delay is over. Setters return the handle for chaining and belong right after
/// creation, before the first frame. Callbacks run in the Tweens phase on the main thread. A tween
/// appended to a sequence is driven by the sequence; controlling it on its own is refused (warning).
class Tween {
public:
    Tween() = default;
    /// For the tween module's factories.
    explicit Tween(std::weak_ptr<detail::TweenCore> core) : m_Core(std::move(core)) {}

    /// Seconds before it starts moving (and reads its start value). Scaled or not as SetUpdate says.
    Tween& SetDelay(double seconds);
    Tween& SetEase(Ease ease);
    /// Total loops, -1 for endless. Sequences loop by restarting only.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    /// Which clock drives it; TimeKind::Unscaled ignores the time scale (0 included).
    Tween& SetUpdate(TimeKind kind);
    /// False keeps a finished tween (paused at its end) for Rewind/Restart; it then lives until killed.
    Tween& SetAutoKill(bool autoKill);
    /// Binds the tween to an object or component: once that is destroyed the tween is killed at its next
    /// update without being shown again, and its getter and setter are never called again.
    template <typename T>
    Tween& SetTarget(Handle<T> target) {
        return SetTargetId(target.Id());
    }
    template <typename T>
    requires(std::is_same_v<T, GameObject> || std::is_base_of_v<Component, T>) Tween& SetTarget(T& target) {
        return SetTargetId(Handle<T>(target).Id());
    }
    Tween& SetTargetId(HandleId target);
    /// Runs once when the end is reached (each time after a restart).
    Tween& OnComplete(std::function<void()> callback);
    /// Runs once when the tween ends for good: killed, auto-killed after completing, or its target gone.
    Tween& OnKill(std::function<void()> callback);

    /// Ends it; KillMode::Complete first jumps to the end (end values written, OnComplete run).
    void Kill(KillMode mode = KillMode::Stop);
    /// Jumps to the end now (not for endless loops).
    void Complete();
    void Pause();
    void Play();
    /// Back to the start values and paused; the delay will run again.
    void Rewind();
    /// Rewind, then play.
    void Restart();

    /// Not yet killed (a paused or kept finished tween is active).
    bool IsActive() const;
    bool IsPlaying() const;
    bool IsComplete() const;
    /// One loop's length in seconds, without the delay; 0 once the tween is gone.
    double Duration() const;
    /// Completes when the tween reaches its end or is killed, whichever comes first (so a kill never
    /// leaves an awaiter hanging); at once if it already ended. Resumes in the next coroutine pass.
    Task<void> AwaitCompletion() const;

protected:
    friend class Sequence;
    std::shared_ptr<detail::TweenCore> Lock() const { return m_Core.lock(); }
    /// The core if it may be controlled directly; logs a warning for a nested tween.
    std::shared_ptr<detail::TweenCore> Controllable(const char* what) const;

    std::weak_ptr<detail::TweenCore> m_Core;
};

}  // namespace engine

#pragma once

#include <cstdint>
#include <functional>

#include "engine/async/TaskCompletionSource.h"
#include "engine/async/TimeKind.h"
#include "engine/scene/HandleId.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenOptions.h"

namespace engine::detail {

/// Runs a user callback; an exception is logged, never passed on into the frame.
void InvokeGuarded(const std::function<void()>& callback, const char* what);

/// What every tween shares: settings, the mapping from elapsed time to (loop, position in loop), the end
/// of the tween and its awaiters. A root tween is advanced by the TweenManager; a nested one by its
/// sequence, which calls Goto with the child's own local time. Main thread only.
class TweenCore {
public:
    struct Settings {
        double duration = 0.0;  // one loop, without the delay
        double delay = 0.0;
        Ease ease = Ease::OutQuad;
        int loops = 1;  // -1: without end
        LoopType loopType = LoopType::Restart;
        TimeKind timeKind = TimeKind::Scaled;
        bool autoKill = true;
        bool hasTarget = false;
        HandleId target;
        std::function<void()> onComplete;
        std::function<void()> onKill;
    };

    explicit TweenCore(double duration);
    virtual ~TweenCore() = default;
    TweenCore(const TweenCore&) = delete;
    TweenCore& operator=(const TweenCore&) = delete;

    Settings settings;
    // Root playback, driven by the manager and the Tween handle.
    double elapsed = 0.0;
    bool playing = true;
    bool nested = false;
    std::int64_t createdFrame = 0;
    TaskCompletionSource<void> completion;

    /// Loops as played: a zero-length tween plays once whatever it was told.
    int EffectiveLoops() const;
    /// Delay plus every loop; infinite for endless loops.
    double Span() const;
    bool IsEndless() const { return EffectiveLoops() < 0; }
    bool TargetGone() const { return settings.hasTarget && !settings.target.IsAlive(); }
    bool HasStarted() const { return m_Started; }
    bool IsComplete() const { return m_Complete; }
    bool IsKilled() const { return m_Killed; }
    virtual bool SupportsLoopType(LoopType type) const;

    /// Shows the tween at `time` seconds since its start, delay included; the first call past the delay
    /// captures start values, the first at the end runs OnComplete. False when user code threw (logged).
    /// A call from inside the tween's own callbacks (completing it from OnComplete) does nothing.
    bool Goto(double time);
    /// Back to time 0, writing start values if it had started; no callbacks.
    void Rewind();
    /// Jumps to the end of a finite tween and finishes its playback (see Finish).
    void CompleteNow();
    /// After reaching the end: resolves the awaiters, then kills (auto-kill) or pauses.
    void Finish();
    /// Ends the tween for good: OnKill, awaiters resolved, children killed. Idempotent.
    void Kill(KillMode mode);

protected:
    virtual void Startup() = 0;
    virtual void Render(std::int64_t loop, double position) = 0;
    virtual void RewindValues() = 0;
    virtual void KillChildren() {}

    std::int64_t m_Loop = 0;
    double m_Position = 0.0;

private:
    bool m_Started = false;
    bool m_Complete = false;
    bool m_Killed = false;
    bool m_InGoto = false;
};

}  // namespace engine::detail

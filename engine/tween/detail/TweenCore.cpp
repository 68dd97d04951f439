/*
 * Maps a tween's running time to a loop and a position within it, and handles its completion,
 * rewinding and death. Goto captures the start values once, has the subclass render the place it
 * worked out, then records that place and runs OnComplete at the end. Finish resolves the awaiters
 * and then kills or pauses, while Kill is final and may first jump to the end.
 */
#include "engine/tween/detail/TweenCore.h"

#include <cmath>
#include <exception>
#include <limits>
#include <string>

#include "engine/core/Log.h"

namespace engine::detail {

void InvokeGuarded(const std::function<void()>& callback, const char* what) {
    if (!callback) return;
    try {
        callback();
    } catch (const std::exception& error) {
        Debug::LogError(std::string("tween ") + what + " threw: " + error.what());
    } catch (...) {
        Debug::LogError(std::string("tween ") + what + " threw a non-standard exception");
    }
}

TweenCore::TweenCore(double duration) {
    // The comparison is false for NaN as well, so negative and NaN durations both become 0.
    settings.duration = duration > 0.0 ? duration : 0.0;
}

int TweenCore::EffectiveLoops() const {
    // A single loop also puts Goto at the end at once, so it never divides by a zero duration.
    if (settings.duration <= 0.0) return 1;
    return settings.loops < 0 ? -1 : (settings.loops == 0 ? 1 : settings.loops);
}

double TweenCore::Span() const {
    int loops = EffectiveLoops();
    if (loops < 0) return std::numeric_limits<double>::infinity();
    // With a delay of 0.5, a duration of 2 and 3 loops this gives 6.5.
    return settings.delay + settings.duration * loops;
}

bool TweenCore::SupportsLoopType(LoopType) const {
    return true;
}

bool TweenCore::Goto(double time) {
    double t = time - settings.delay;
    // Still in the delay, or called from within itself: nothing failed, so the result is true and
    // the manager keeps the tween.
    if (t < 0.0 || m_InGoto) return true;
    struct Reentry {
        bool& flag;
        explicit Reentry(bool& f) : flag(f) { flag = true; }
        // The destructor clears the flag even when user code throws out of the try block.
        ~Reentry() { flag = false; }
    } reentry(m_InGoto);
    try {
        if (!m_Started) {
            m_Started = true;
            Startup();
        }
        int loops = EffectiveLoops();
        bool atEnd = loops >= 0 && t >= settings.duration * loops;
        std::int64_t loop;
        double position;
        if (atEnd) {
            // The end is shown as the last loop at its full length, not as the start of one more:
            // duration 2, 3 loops and t = 6.3 give loop 2, position 2.
            loop = loops - 1;
            position = settings.duration;
        } else {
            // With a duration of 2, t = 4.5 gives loop 2, position 0.5. The min keeps rounding
            // from pushing the position past the loop's end.
            loop = static_cast<std::int64_t>(std::floor(t / settings.duration));
            position = std::min(t - static_cast<double>(loop) * settings.duration, settings.duration);
        }
        Render(loop, position);
        // Stored only after Render, because a sequence compares the new place with the old one to
        // find the entries it has to step through.
        m_Loop = loop;
        m_Position = position;
        if (atEnd && !m_Complete) {
            // Set before the callback, so OnComplete already sees a complete tween; it runs again
            // only after a Rewind.
            m_Complete = true;
            InvokeGuarded(settings.onComplete, "OnComplete");
        }
        return true;
    } catch (const std::exception& error) {
        Debug::LogError(std::string("a tween's getter or setter threw: ") + error.what());
    } catch (...) {
        Debug::LogError("a tween's getter or setter threw a non-standard exception");
    }
    return false;
}

void TweenCore::Rewind() {
    if (m_Started && !TargetGone()) {
        try {
            RewindValues();
        } catch (const std::exception& error) {
            Debug::LogError(std::string("a tween's setter threw while rewinding: ") + error.what());
        }
    }
    // m_Started stays set, so a replay uses the start values captured the first time and does not
    // call Startup again.
    m_Loop = 0;
    m_Position = 0.0;
    m_Complete = false;
    elapsed = 0.0;
    // Awaiting again after a restart waits for the new run.
    if (completion.IsCompleted()) completion = TaskCompletionSource<void>();
}

void TweenCore::CompleteNow() {
    if (m_Killed || IsEndless()) return;
    if (!m_Complete && !TargetGone()) {
        elapsed = Span();
        if (!Goto(elapsed)) {
            Kill(KillMode::Stop);
            return;
        }
    }
    Finish();
}

void TweenCore::Finish() {
    // OnComplete may have killed the tween during the Goto that led here.
    if (m_Killed) return;
    completion.TrySetResult();
    if (settings.autoKill)
        Kill(KillMode::Stop);
    else
        playing = false;
}

void TweenCore::Kill(KillMode mode) {
    if (m_Killed) return;
    // An endless tween has no end to jump to, so for it Complete acts like Stop.
    if (mode == KillMode::Complete && !IsEndless() && !m_Complete && !TargetGone()) {
        elapsed = Span();
        Goto(elapsed);
    }
    // Set before OnKill runs, so a Kill called from that callback returns at once.
    m_Killed = true;
    playing = false;
    InvokeGuarded(settings.onKill, "OnKill");
    completion.TrySetResult();
    KillChildren();
}

}  // namespace engine::detail

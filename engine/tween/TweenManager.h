#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/scene/HandleId.h"
#include "engine/tween/TweenOptions.h"

namespace engine {

class FrameLoop;

namespace detail {
class TweenCore;
}

/// Owns every running tween and advances them in the frame loop's Tweens phase (after Update, before
/// Layout), each by its clock's frame time. A tween made during a frame first moves in the next frame.
/// Exactly one exists at a time; Tweens reaches it statically. Create it after its FrameLoop and destroy
/// it before; the destructor kills what is left (OnKill runs, awaiters resume in a later coroutine pass).
/// Main thread only.
class TweenManager {
public:
    explicit TweenManager(FrameLoop& loop);
    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    static TweenManager* Current();
    /// Asserts that one exists.
    static TweenManager& Get();

    /// Takes a new tween; the tween module's factories call this.
    void Add(std::shared_ptr<detail::TweenCore> core);
    /// Root tweens not yet killed (sequence children are counted in their sequence).
    std::size_t ActiveCount() const;
    /// Kills every root tween bound to `target`; returns how many.
    int KillTweensOf(HandleId target, KillMode mode);

private:
    void Update();

    FrameLoop& m_Loop;
    std::uint64_t m_PhaseId = 0;
    std::vector<std::shared_ptr<detail::TweenCore>> m_Tweens;
};

}  // namespace engine

/*
 * Turns a delay into an absolute due time on the chosen clock, registers it with the current
 * scheduler, and wraps the returned id in a move-only handle that cancels it. Id 0 marks a handle
 * that holds no timer.
 */
#include "engine/async/Timers.h"

#include "engine/async/Scheduler.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Log.h"

namespace engine {

TimerHandle& TimerHandle::operator=(TimerHandle&& other) noexcept {
    if (this != &other) {
        // Without this the timer held so far would keep running with no handle left to stop it.
        Dispose();
        m_Id = other.m_Id;
        other.m_Id = 0;
    }
    return *this;
}

void TimerHandle::Dispose() {
    if (m_Id == 0) return;
    if (auto* loop = FrameLoop::Current()) loop->GetScheduler().CancelTimer(m_Id);
    m_Id = 0;
}

bool TimerHandle::IsActive() const {
    auto* loop = FrameLoop::Current();
    return m_Id != 0 && loop != nullptr && loop->GetScheduler().HasTimer(m_Id);
}

TimerHandle Timers::Once(double seconds, std::function<void()> callback, TimeKind kind) {
    auto& scheduler = Scheduler::Current();
    return TimerHandle(scheduler.AddTimer(kind, scheduler.Now(kind) + seconds, 0.0, std::move(callback)));
}

TimerHandle Timers::Interval(double seconds, std::function<void()> callback, TimeKind kind) {
    ENGINE_ASSERT(seconds > 0.0, "an interval timer needs a positive period");
    auto& scheduler = Scheduler::Current();
    // With the clock at 10 and a period of 2, the first call is due at 12.
    return TimerHandle(scheduler.AddTimer(kind, scheduler.Now(kind) + seconds, seconds, std::move(callback)));
}

}  // namespace engine

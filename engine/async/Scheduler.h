#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>

#include "engine/async/TimeKind.h"
#include "engine/async/detail/Waiter.h"

namespace engine {

class FrameLoop;

/// Resumes parked coroutines and fires main-thread timers from the frame loop, never inline from the code
/// that made them due. Each frame: coroutines made ready since the last pass, then those waiting for this
/// frame, then due delays (per clock, in due order), then WaitUntil predicates, then main-thread timers,
/// then anything made ready meanwhile. Main thread only.
class Scheduler {
public:
    explicit Scheduler(FrameLoop& loop);
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    static Scheduler& Current();

    /// Parks until the next frame's pass.
    void ParkNextFrame(detail::Waiter& waiter);
    /// Parks until this frame's pass if it has not run yet, else the next one.
    void ParkReady(detail::Waiter& waiter);
    /// Parks until the clock of `kind` reaches `due` seconds.
    void ParkUntil(detail::Waiter& waiter, TimeKind kind, double due);
    /// Parks in the poll list; `waiter.poll` is tested once per frame.
    void ParkPoll(detail::Waiter& waiter);
    /// Moves a parked waiter to the ready list with its cancelled flag set.
    void CancelWaiter(detail::Waiter& waiter);

    /// The current reading of a clock, as delays compare it.
    double Now(TimeKind kind) const;

    /// Runs one pass; called by the frame loop.
    void RunDue();

    /// Main-thread callback timers (see Timers.h). Returns an id for CancelTimer.
    std::uint64_t AddTimer(TimeKind kind, double due, double interval, std::function<void()> callback);
    void CancelTimer(std::uint64_t id);
    bool HasTimer(std::uint64_t id) const { return m_TimerIndex.contains(id); }

private:
    void Resume(detail::Waiter& waiter);
    void RunReady();
    void RunTimedWaiters(TimeKind kind);
    void RunPolls();
    void RunCallbackTimers();

    struct CallbackTimer {
        std::uint64_t id;
        TimeKind kind;
        double interval;
        std::function<void()> callback;
    };
    using CallbackTimerMap = std::map<std::pair<double, std::uint64_t>, CallbackTimer>;

    FrameLoop& m_Loop;
    detail::WaiterList m_Ready;
    // Two lists used in turn: waits parked while one drains go to the other, with no relinking.
    detail::WaiterList m_FrameLists[2];
    int m_ParkingList = 0;
    detail::WaiterList m_Polls;
    detail::TimerMap m_Timed[3];
    std::uint64_t m_Sequence = 0;
    CallbackTimerMap m_CallbackTimers[3];
    std::map<std::uint64_t, std::pair<TimeKind, CallbackTimerMap::key_type>> m_TimerIndex;
};

}  // namespace engine

/*
 * Holds suspended coroutines until they are due and resumes them in a fixed order of passes,
 * together with plain callback timers. Waiters sit in intrusive lists or in maps sorted by due
 * time, one map per clock. The scheduler does not own them: they live in coroutine frames, so
 * links are cut when either side goes away. Cancelling moves a waiter to the ready list, from
 * which it resumes like any other.
 */
#include "engine/async/Scheduler.h"

#include "engine/core/FrameLoop.h"
#include "engine/core/Log.h"

namespace engine {

namespace {
constexpr int Index(TimeKind kind) {
    return static_cast<int>(kind);
}
}  // namespace

Scheduler::Scheduler(FrameLoop& loop) : m_Loop(loop) {}

Scheduler::~Scheduler() {
    // Waiters still parked belong to frames that outlive the loop; cut them loose so they do not point here.
    while (auto* w = m_Ready.PopFront()) w->handle = {};
    for (auto& list : m_FrameLists) {
        while (auto* w = list.PopFront()) w->handle = {};
    }
    while (auto* w = m_Polls.PopFront()) w->handle = {};
    for (auto& timed : m_Timed) {
        // The waiter's link to this map would otherwise dangle once the scheduler is destroyed.
        for (auto& [key, waiter] : timed) waiter->timers = nullptr;
        timed.clear();
    }
}

Scheduler& Scheduler::Current() {
    return FrameLoop::Get().GetScheduler();
}

void Scheduler::ParkNextFrame(detail::Waiter& waiter) {
    m_FrameLists[m_ParkingList].PushBack(waiter);
}
void Scheduler::ParkReady(detail::Waiter& waiter) {
    m_Ready.PushBack(waiter);
}
void Scheduler::ParkPoll(detail::Waiter& waiter) {
    m_Polls.PushBack(waiter);
}

// The sequence number breaks ties, so waiters with the same due time resume in the order they
// parked. The stored iterator lets a waiter be removed without a search.
void Scheduler::ParkUntil(detail::Waiter& waiter, TimeKind kind, double due) {
    auto& timed = m_Timed[Index(kind)];
    waiter.timers = &timed;
    waiter.timer = timed.emplace(detail::TimerKey{due, m_Sequence++}, &waiter).first;
}

// A waiter that is not parked, or is already ready, is left alone. Others are only queued here, so
// the coroutine does not run inside the caller that cancels it.
void Scheduler::CancelWaiter(detail::Waiter& waiter) {
    if (!waiter.IsParked() || waiter.list == &m_Ready) return;
    waiter.Detach();
    waiter.cancelled = true;
    m_Ready.PushBack(waiter);
}

double Scheduler::Now(TimeKind kind) const {
    const auto& time = m_Loop.GetTime();
    switch (kind) {
        case TimeKind::Scaled:
            return time.time;
        case TimeKind::Unscaled:
            return time.unscaledTime;
        case TimeKind::Realtime:
            return m_Loop.RealtimeNow();
    }
    return time.time;
}

void Scheduler::Resume(detail::Waiter& waiter) {
    // The waiter dies with its frame during the resume: copy what we need first.
    auto handle = waiter.handle;
    auto* root = waiter.root;
    waiter.Detach();
    if (handle) detail::ResumeInRoot(root, handle);
}

void Scheduler::RunReady() {
    while (auto* waiter = m_Ready.PopFront()) Resume(*waiter);
}

// The clock is read once for the pass. Resuming detaches the first entry, which is what moves the
// loop forward.
void Scheduler::RunTimedWaiters(TimeKind kind) {
    auto& timed = m_Timed[Index(kind)];
    double now = Now(kind);
    while (!timed.empty() && timed.begin()->first.first <= now) Resume(*timed.begin()->second);
}

void Scheduler::RunPolls() {
    // Only waiters parked before this pass are tested; a resumed one that parks again waits a frame.
    detail::WaiterList batch;
    batch.Swap(m_Polls);
    while (auto* waiter = batch.PopFront()) {
        if (waiter->poll(*waiter) == detail::Waiter::PollResult::Ready) {
            Resume(*waiter);
        } else {
            m_Polls.PushBack(*waiter);
        }
    }
}

void Scheduler::RunCallbackTimers() {
    for (TimeKind kind : {TimeKind::Scaled, TimeKind::Unscaled, TimeKind::Realtime}) {
        auto& timers = m_CallbackTimers[Index(kind)];
        double now = Now(kind);
        // Timers re-armed during this pass have a due time after `now`, so the loop ends.
        while (!timers.empty() && timers.begin()->first.first <= now) {
            auto node = timers.extract(timers.begin());
            auto& timer = node.mapped();
            auto id = timer.id;
            // Copied because the callback may cancel its own timer, which destroys the stored
            // entry while it is running.
            auto callback = timer.callback;
            if (timer.interval > 0.0) {
                double next = node.key().first + timer.interval;
                // With an interval of 1, due at 5 and now at 7.5, the next tick would be 6,
                // already past, so it becomes 8.5 and the callback runs once.
                if (next <= now) next = now + timer.interval;  // fell behind: skip missed ticks
                node.key() = {next, node.key().second};
                // Updated before the callback runs, so cancelling from inside it finds the new
                // key.
                m_TimerIndex[id] = {kind, node.key()};
                timers.insert(std::move(node));
            } else {
                m_TimerIndex.erase(id);
            }
            try {
                callback();
            } catch (...) {
                Debug::LogException(std::current_exception());
            }
        }
    }
}

void Scheduler::RunDue() {
    RunReady();
    auto& frame = m_FrameLists[m_ParkingList];
    // Switched before draining, so a coroutine resumed from this list that waits for another frame
    // parks in the other one and is not resumed again by this loop.
    m_ParkingList ^= 1;
    while (auto* waiter = frame.PopFront()) Resume(*waiter);
    for (TimeKind kind : {TimeKind::Scaled, TimeKind::Unscaled, TimeKind::Realtime}) RunTimedWaiters(kind);
    RunPolls();
    RunCallbackTimers();
    // Picks up waiters made ready by the earlier steps, for example one cancelled from a timer
    // callback, without leaving them for the next pass.
    RunReady();
}

std::uint64_t Scheduler::AddTimer(TimeKind kind, double due, double interval,
                                  std::function<void()> callback) {
    // Ids are unique across loops, so a stale handle can never cancel a later loop's timer.
    static std::uint64_t s_NextTimerId = 0;
    auto id = ++s_NextTimerId;
    // The id doubles as tie-breaker: timers due at the same time fire in the order they were
    // added.
    CallbackTimerMap::key_type key{due, id};
    m_CallbackTimers[Index(kind)].emplace(key, CallbackTimer{id, kind, interval, std::move(callback)});
    m_TimerIndex[id] = {kind, key};
    return id;
}

// An id that is unknown, already cancelled or belongs to a finished one-shot timer is ignored.
void Scheduler::CancelTimer(std::uint64_t id) {
    auto it = m_TimerIndex.find(id);
    if (it == m_TimerIndex.end()) return;
    m_CallbackTimers[Index(it->second.first)].erase(it->second.second);
    m_TimerIndex.erase(it);
}

}  // namespace engine

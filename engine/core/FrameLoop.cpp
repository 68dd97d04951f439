/*
 * Keeps the current loop, turns clock readings into frame times and runs the phase callbacks.
 * RunFrame samples the clock first, so its phases work from one delta, and then scans m_Phases
 * once per phase. Queued closures and due awaits run just before the callbacks of their own
 * phases. Run repeats frames until a quit request or its stop function ends it.
 */
#include "engine/core/FrameLoop.h"

#include <algorithm>

#include "engine/async/MainThread.h"
#include "engine/async/Scheduler.h"
#include "engine/core/Log.h"

namespace engine {
namespace {
FrameLoop* g_Current = nullptr;
}

FrameLoop::FrameLoop(IClock& clock)
    : m_Clock(clock),
      m_StartTime(clock.Now()),
      m_LastFrameStart(m_StartTime),
      m_MainThread(std::this_thread::get_id()) {
    ENGINE_ASSERT(g_Current == nullptr, "only one FrameLoop may exist at a time");
    // Set before the scheduler is built, so code that asks for the current loop during its
    // construction finds this one.
    g_Current = this;
    m_Scheduler = std::make_unique<Scheduler>(*this);
    MainThread::Clear();
}

FrameLoop::~FrameLoop() {
    // Closures still queued may point at objects that die with this loop: drop them unrun.
    MainThread::Clear();
    // The scheduler goes while g_Current is still set, so its teardown can still reach the loop.
    m_Scheduler.reset();
    g_Current = nullptr;
}

FrameLoop* FrameLoop::Current() {
    return g_Current;
}

FrameLoop& FrameLoop::Get() {
    ENGINE_ASSERT(g_Current != nullptr, "no FrameLoop exists; create one before using engine time or awaits");
    return *g_Current;
}

void FrameLoop::SampleClock() {
    double now = m_Clock.Now();
    double unscaled = std::max(0.0, now - m_LastFrameStart);
    m_LastFrameStart = now;
    ++m_Time.frameCount;
    // The first frame has a delta of 0, so time spent between construction and that frame does not
    // appear as a jump. Later, 0.02 s on the clock at a time scale of 0.5 adds 0.02 to
    // unscaledTime and 0.01 to time.
    m_Time.unscaledDeltaTime = m_Time.frameCount == 1 ? 0.0 : unscaled;
    m_Time.deltaTime = m_Time.unscaledDeltaTime * m_Time.timeScale;
    m_Time.unscaledTime += m_Time.unscaledDeltaTime;
    m_Time.time += m_Time.deltaTime;
    m_Time.realtimeSinceStartup = now - m_StartTime;
}

void FrameLoop::RunPhase(FramePhase phase) {
    // Index loop: callbacks may add or remove phase callbacks while running.
    for (std::size_t i = 0; i < m_Phases.size(); ++i) {
        if (m_Phases[i].phase != phase) continue;
        auto id = m_Phases[i].id;
        // A copy, because the callback may grow the list or remove its own entry, which would
        // destroy the function while it runs.
        auto callback = m_Phases[i].callback;
        callback();
        if (i >= m_Phases.size() || m_Phases[i].id != id) {
            // The list changed under us; resume after the entry we just ran, wherever it is now.
            auto it = std::find_if(m_Phases.begin(), m_Phases.end(),
                                   [id](const PhaseEntry& e) { return e.id == id; });
            // If the entry removed itself, the next one now sits at i, so stepping back lets ++i
            // land on it. At i = 0 the subtraction wraps and the increment brings it back to 0.
            i = it == m_Phases.end() ? i - 1 : static_cast<std::size_t>(it - m_Phases.begin());
        }
    }
}

void FrameLoop::RunFrame() {
    ENGINE_ASSERT(IsMainThread(), "RunFrame must be called on the thread that created the FrameLoop");
    SampleClock();
    RunPhase(FramePhase::Input);
    RunPhase(FramePhase::Dispatch);
    MainThread::Drain();
    RunPhase(FramePhase::MainThreadQueue);
    m_Scheduler->RunDue();
    RunPhase(FramePhase::Coroutines);
    RunPhase(FramePhase::Update);
    RunPhase(FramePhase::Tweens);
    RunPhase(FramePhase::Layout);
    RunPhase(FramePhase::Render);
    RunPhase(FramePhase::Destroy);
}

void FrameLoop::Run(const std::function<bool()>& stop) {
    m_QuitRequested = false;
    while (!m_QuitRequested) {
        double frameStart = m_Clock.Now();
        RunFrame();
        if (m_QuitRequested || (stop && stop())) break;
        // The deadline counts from the frame's start, so work is part of the period: at 50 frames
        // per second, 5 ms of work leaves 15 ms to wait. A rate of 0 or less means no pacing.
        if (m_Time.targetFrameRate > 0) m_Clock.SleepUntil(frameStart + 1.0 / m_Time.targetFrameRate);
    }
}

void FrameLoop::Quit() {
    m_QuitRequested = true;
}

std::uint64_t FrameLoop::AddPhaseCallback(FramePhase phase, PhaseCallback callback) {
    auto id = m_NextPhaseId++;
    m_Phases.push_back({id, phase, std::move(callback)});
    return id;
}

void FrameLoop::RemovePhaseCallback(std::uint64_t id) {
    std::erase_if(m_Phases, [id](const PhaseEntry& e) { return e.id == id; });
}

}  // namespace engine

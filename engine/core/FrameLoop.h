#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Time.h"

namespace engine {

class Scheduler;

/// The steps of one frame, in the order they run.
///
///   Input → Dispatch → MainThreadQueue → Coroutines (due awaits and timers) → Update → Tweens →
///   Layout → Render → Destroy (objects marked for destruction)
///
/// Subsystems hook into a phase; the loop itself drains the main-thread queue and resumes coroutines.
enum class FramePhase : std::uint8_t {
    Input,
    Dispatch,
    MainThreadQueue,
    Coroutines,
    Update,
    Tweens,
    Layout,
    Render,
    Destroy
};

/// The main-thread frame loop. Exactly one exists at a time; it is the "current" loop that static
/// facades (`Time`, awaitables, `MainThread`) reach. Not thread-safe: everything but `MainThread::Post`
/// and `Quit` runs on the thread that created it.
class FrameLoop {
public:
    using PhaseCallback = std::function<void()>;

    explicit FrameLoop(IClock& clock);
    ~FrameLoop();
    FrameLoop(const FrameLoop&) = delete;
    FrameLoop& operator=(const FrameLoop&) = delete;

    /// The live loop, or null when none exists.
    static FrameLoop* Current();
    /// The live loop; asserts that one exists.
    static FrameLoop& Get();

    /// Runs one frame: samples the clock, then every phase in order.
    void RunFrame();
    /// Runs frames until `stop` is true (checked after each frame) or Quit() was called; paces frames to the
    /// target frame rate through the clock.
    void Run(const std::function<bool()>& stop = {});
    /// Ends Run() after the current frame. Thread-safe.
    void Quit();

    /// Adds a callback to a phase, run after the ones added before it. The id removes it again.
    std::uint64_t AddPhaseCallback(FramePhase phase, PhaseCallback callback);
    void RemovePhaseCallback(std::uint64_t id);

    const TimeState& GetTime() const { return m_Time; }
    double RealtimeNow() const { return m_Clock.Now() - m_StartTime; }
    void SetTimeScale(double scale) { m_Time.timeScale = scale < 0.0 ? 0.0 : scale; }
    void SetTargetFrameRate(int framesPerSecond) { m_Time.targetFrameRate = framesPerSecond; }
    IClock& GetClock() { return m_Clock; }
    Scheduler& GetScheduler() { return *m_Scheduler; }
    bool IsMainThread() const { return std::this_thread::get_id() == m_MainThread; }

private:
    struct PhaseEntry {
        std::uint64_t id;
        FramePhase phase;
        PhaseCallback callback;
    };

    void SampleClock();
    void RunPhase(FramePhase phase);

    IClock& m_Clock;
    double m_StartTime;
    double m_LastFrameStart;
    TimeState m_Time;
    std::unique_ptr<Scheduler> m_Scheduler;
    std::vector<PhaseEntry> m_Phases;
    std::uint64_t m_NextPhaseId = 1;
    std::thread::id m_MainThread;
    std::atomic<bool> m_QuitRequested{false};
};

}  // namespace engine

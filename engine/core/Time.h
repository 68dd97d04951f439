#pragma once

#include <cstdint>

namespace engine {

/// The frame loop's view of time, sampled once at the start of each frame.
struct TimeState {
    double deltaTime = 0.0;          // scaled seconds since the previous frame
    double unscaledDeltaTime = 0.0;  // real seconds since the previous frame
    double time = 0.0;               // scaled seconds accumulated over all frames
    double unscaledTime = 0.0;       // real seconds accumulated over all frames
    double realtimeSinceStartup = 0.0;
    double timeScale = 1.0;
    std::int64_t frameCount = 0;  // frames started so far; 1 during the first frame
    int targetFrameRate = 60;     // 0 or less: as fast as possible
};

/// Static access to the current frame loop's time, as game code expects. Main thread only.
class Time {
public:
    static double DeltaTime();
    static double UnscaledDeltaTime();
    /// Scaled time at the start of this frame.
    static double GameTime();
    static double UnscaledTime();
    /// Read from the clock at the moment of the call, not at frame start.
    static double RealtimeSinceStartup();
    static double TimeScale();
    static void SetTimeScale(double scale);
    static std::int64_t FrameCount();
    static int TargetFrameRate();
    static void SetTargetFrameRate(int framesPerSecond);
};

}  // namespace engine

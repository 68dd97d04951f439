/*
 * Forwards each static Time call to the current FrameLoop and keeps no state here. Most getters
 * read the loop's sampled TimeState, so they agree with each other within a frame.
 */
#include "engine/core/Time.h"

#include "engine/core/FrameLoop.h"

namespace engine {

double Time::DeltaTime() {
    return FrameLoop::Get().GetTime().deltaTime;
}
double Time::UnscaledDeltaTime() {
    return FrameLoop::Get().GetTime().unscaledDeltaTime;
}
double Time::GameTime() {
    return FrameLoop::Get().GetTime().time;
}
double Time::UnscaledTime() {
    return FrameLoop::Get().GetTime().unscaledTime;
}
// Asks the loop's clock instead of reading the sampled realtimeSinceStartup field, so two calls in
// one frame can differ.
double Time::RealtimeSinceStartup() {
    return FrameLoop::Get().RealtimeNow();
}
double Time::TimeScale() {
    return FrameLoop::Get().GetTime().timeScale;
}
void Time::SetTimeScale(double scale) {
    FrameLoop::Get().SetTimeScale(scale);
}
std::int64_t Time::FrameCount() {
    return FrameLoop::Get().GetTime().frameCount;
}
int Time::TargetFrameRate() {
    return FrameLoop::Get().GetTime().targetFrameRate;
}
void Time::SetTargetFrameRate(int framesPerSecond) {
    FrameLoop::Get().SetTargetFrameRate(framesPerSecond);
}

}  // namespace engine

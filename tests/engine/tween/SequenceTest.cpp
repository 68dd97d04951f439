#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "engine/async/TaskScope.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "tests/engine/scene/SceneHost.h"
#include "tests/support/LogCapture.h"

namespace engine {
namespace {

using testing::SceneHost;

struct Point {
    float x = 0.0f;
    float y = 0.0f;
};

Tween MoveX(Point* p, float end, double duration, Ease ease) {
    return Tweens::To([p] { return p->x; }, [p](float v) { p->x = v; }, end, duration).SetEase(ease);
}
Tween MoveY(Point* p, float end, double duration, Ease ease) {
    return Tweens::To([p] { return p->y; }, [p](float v) { p->y = v; }, end, duration).SetEase(ease);
}

struct Playback {
    Point at1s;
    Point atEnd;
    std::vector<std::string> calls;
};

// x: 0 → 100 over 0.6 s, then → −50 over 0.9 s; y: 0 → 1 over 0.4 s beside the second x move; then a
// pause and a callback. Sampled at 1 s and after the end, stepping frames of `step` seconds.
Playback PlayWithFrameStep(double step) {
    SceneHost host;
    host.Step();
    Point p;
    Playback run;
    Tweens::CreateSequence()
        .Append(MoveX(&p, 100.0f, 0.6, Ease::OutQuad))
        .AppendCallback([&] { run.calls.push_back("first done at " + std::to_string(p.x)); })
        .Append(MoveX(&p, -50.0f, 0.9, Ease::InOutSine))
        .Join(MoveY(&p, 1.0f, 0.4, Ease::Linear))
        .AppendInterval(0.2)
        .AppendCallback([&] { run.calls.push_back("end"); });
    int frames = static_cast<int>(std::lround(1.0 / step));
    host.Step(frames, step);
    run.at1s = p;
    host.Step(frames, step);
    run.atEnd = p;
    return run;
}

TEST(Sequence, LeftoverTimeGoesToTheNextStepSoValuesDoNotDependOnTheFrameStep) {
    Playback smooth = PlayWithFrameStep(1.0 / 60.0);
    Playback choppy = PlayWithFrameStep(1.0 / 7.0);
    // At 1 s the second move is 0.4 s in, from exactly where the first one ended.
    float expectedX = 100.0f + (-150.0f) * static_cast<float>(Evaluate(Ease::InOutSine, 0.4 / 0.9));
    EXPECT_NEAR(smooth.at1s.x, expectedX, 1e-3);
    EXPECT_NEAR(choppy.at1s.x, expectedX, 1e-3);
    EXPECT_EQ(smooth.at1s.y, 1.0f);
    EXPECT_EQ(choppy.at1s.y, 1.0f);
    for (const Playback* run : {&smooth, &choppy}) {
        EXPECT_EQ(run->atEnd.x, -50.0f);
        EXPECT_EQ(run->atEnd.y, 1.0f);
        EXPECT_EQ(run->calls, (std::vector<std::string>{"first done at 100.000000", "end"}));
    }
}

TEST(Sequence, OneLongFrameRunsEveryStepAndCallbackInTimelineOrder) {
    SceneHost host;
    host.Step();
    Point p;
    std::vector<std::string> calls;
    Tweens::CreateSequence()
        .Append(MoveX(&p, 1.0f, 0.2, Ease::Linear).OnComplete([&] {
            calls.push_back("x1 " + std::to_string(p.x));
        }))
        .Append(MoveX(&p, 3.0f, 0.2, Ease::Linear).OnComplete([&] {
            calls.push_back("x2 " + std::to_string(p.x));
        }))
        .InsertCallback(0.1, [&] { calls.push_back("at 0.1"); })
        .Insert(0.3, MoveY(&p, 5.0f, 0.05, Ease::Linear));
    host.Step(1, 2.0);
    EXPECT_EQ(calls, (std::vector<std::string>{"at 0.1", "x1 1.000000", "x2 3.000000"}));
    EXPECT_EQ(p.x, 3.0f);
    EXPECT_EQ(p.y, 5.0f);
}

Task<void> AwaitAndMark(Tween tween, bool* resumed) {
    co_await tween.AwaitCompletion();
    *resumed = true;
}

TEST(Sequence, AnEndlessSequenceLoopsUntilKilledThenWritesNothingAndReleasesItsAwaiter) {
    SceneHost host;
    TaskScope scope;
    host.Step();
    Point p;
    p.x = 1.0f;
    int loops = 0;
    // The pulse: up, down, a smaller up, down, rest; from the start again without end.
    Sequence pulse = Tweens::CreateSequence();
    pulse.Append(MoveX(&p, 1.25f, 0.3, Ease::OutQuad))
        .Append(MoveX(&p, 1.0f, 0.3, Ease::OutQuad))
        .Append(MoveX(&p, 1.15f, 0.3, Ease::OutQuad))
        .Append(MoveX(&p, 1.0f, 0.3, Ease::OutQuad))
        .AppendInterval(0.2)
        .AppendCallback([&] { ++loops; })
        .SetLoops(-1);
    bool resumed = false;
    Spawn(scope, AwaitAndMark(pulse, &resumed));

    constexpr double kStep = 1.0 / 16.0;  // exact; 1.4 s per loop is not a whole number of frames
    host.Step(16 * 7, kStep);             // 7 s: five whole loops
    EXPECT_EQ(loops, 5);
    EXPECT_FALSE(resumed);
    host.Step(2, kStep);  // 0.125 s into the sixth loop: on the first rise again, from 1
    EXPECT_NEAR(p.x, 1.0f + 0.25f * static_cast<float>(Evaluate(Ease::OutQuad, 0.125 / 0.3)), 1e-4);

    pulse.Kill();
    float frozen = p.x;
    host.Step(40, kStep);
    EXPECT_EQ(p.x, frozen);
    EXPECT_TRUE(resumed);
    EXPECT_EQ(host.tweens.ActiveCount(), 0u);
}

TEST(Sequence, ChangesAfterItStartedAndControlsOfANestedTweenAreRefused) {
    SceneHost host;
    testing::LogCapture log;
    host.Step();
    Point p;
    Tween inner = MoveX(&p, 1.0f, 1.0, Ease::Linear);
    Sequence sequence = Tweens::CreateSequence();
    sequence.Append(inner);
    sequence.Append(inner);  // already nested
    inner.Kill();
    host.Step();
    sequence.AppendInterval(1.0);
    EXPECT_EQ(log.Count(LogType::Error, "Sequence"), 2);
    EXPECT_EQ(log.Count(LogType::Warning, "Kill"), 1);
    EXPECT_TRUE(inner.IsActive());
    EXPECT_EQ(sequence.Duration(), 1.0);
}

}  // namespace
}  // namespace engine

/*
 * Drives single tweens through a SceneHost frame by frame and checks the values they write, the
 * callbacks they run and what their handles report afterwards. Most tests animate a plain float
 * through getter and setter lambdas; others scale a GameObject or fade a component. Frames are
 * usually an eighth of a second, so elapsed times and linear values come out exact and can be
 * compared with EXPECT_EQ. A warm-up frame has to come before the tween is created, or the first
 * counted frame would add no time.
 */
#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "engine/async/TaskScope.h"
#include "engine/core/Time.h"
#include "engine/scene/Destroy.h"
#include "engine/tween/Tweens.h"
#include "tests/engine/scene/SceneHost.h"

namespace engine {
namespace {

using testing::SceneHost;
constexpr double kEighth = 0.125;  // exact in binary, so times add up exactly

// An animated float that also counts its writes, so a test can tell "not written" from "written
// with the same value". The lambdas capture this, so a Value must stay in place and outlive the
// frames in which its tween runs.
struct Value {
    float value = 0.0f;
    int writes = 0;
    Tween To(float end, double duration) {
        return Tweens::To([this] { return value; },
                          [this](float v) {
                              value = v;
                              ++writes;
                          },
                          end, duration);
    }
};

TEST(Tween, OutBackOvershootsAndLandsExactlyOnItsTarget) {
    SceneHost host;
    host.Step(1, kEighth);  // the first frame has no delta; warm up on the exact grid
    GameObject& popup = GameObject::Create("main");
    popup.Transform().SetLocalScale({0.0f, 0.0f});
    Tween tween = Tweens::Scale(popup, 1.0f, 0.6).SetEase(Ease::OutBack);
    float highest = 0.0f;
    for (int i = 0; i < 40; ++i) {
        host.Step();
        // Sampled after each frame because the overshoot is gone by the end: OutBack is already at
        // about 1.088 halfway through, above the 1.05 asked for below, and then settles back to 1.
        highest = std::max(highest, popup.Transform().LocalScale().x);
    }
    EXPECT_GT(highest, 1.05f);
    EXPECT_EQ(popup.Transform().LocalScale(), Vector2(1.0f, 1.0f));
    EXPECT_FALSE(tween.IsActive());
    EXPECT_EQ(host.tweens.ActiveCount(), 0u);
}

TEST(Tween, AKilledTweenWritesNothingMoreAndItsHandleTurnsIntoANoOp) {
    SceneHost host;
    host.Step(1, kEighth);  // the first frame has no delta; warm up on the exact grid
    Value v;
    int completed = 0, killed = 0;
    Tween tween = v.To(10.0f, 1.0).OnComplete([&] { ++completed; }).OnKill([&] { ++killed; });
    // 0.375 s into a 1 s tween, so the kill lands in mid-flight.
    host.Step(3, kEighth);
    tween.Kill();
    float frozen = v.value;
    int writes = v.writes;
    EXPECT_EQ(killed, 1);

    // Twenty frames are 2.5 s, well past the tween's natural end, so a tween that was still
    // running would show up in the value, the write count or the completion count.
    host.Step(20, kEighth);
    tween.Kill();
    tween.Restart();
    // Complete on a dead handle must neither jump to 10 nor run OnComplete.
    tween.Complete();
    tween.Play();
    EXPECT_EQ(v.value, frozen);
    EXPECT_EQ(v.writes, writes);
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(killed, 1);
    EXPECT_FALSE(tween.IsActive());
    // A default-constructed handle refers to no tween and accepts the same calls.
    Tween empty;
    empty.Kill();
    EXPECT_FALSE(empty.IsActive());
}

TEST(Tween, KillingWithCompleteWritesTheEndValueAndRunsOnCompleteBeforeOnKill) {
    SceneHost host;
    host.Step(1, kEighth);  // the first frame has no delta; warm up on the exact grid
    Value v;
    std::vector<std::string> calls;
    Tween tween = v.To(10.0f, 1.0).OnComplete([&] { calls.push_back("complete"); }).OnKill([&] {
        calls.push_back("kill");
    });
    host.Step(2, kEighth);
    // Killed at 0.25 s of 1 s: the value jumps straight to 10 instead of staying where it was.
    tween.Kill(KillMode::Complete);
    EXPECT_EQ(v.value, 10.0f);
    EXPECT_EQ(calls, (std::vector<std::string>{"complete", "kill"}));
}

// Offers two things to animate: angle, reached only through hand-written lambdas, and alpha,
// reached by Tweens::Fade through IAlphaTarget.
class Dial : public Component, public IAlphaTarget {
public:
    float angle = 0.0f;
    float alpha = 1.0f;
    float Alpha() const override { return alpha; }
    void SetAlpha(float value) override { alpha = value; }
};

TEST(Tween, ATweenWhoseTargetIsDestroyedEndsWithoutTouchingIt) {
    SceneHost host;
    host.Step(1, kEighth);  // the first frame has no delta; warm up on the exact grid
    GameObject& object = GameObject::Create("dial");
    Dial& dial = object.AddComponent<Dial>();
    Dial* raw = &dial;  // deliberately raw: ASan reports any touch after the object is freed
    int kills = 0;
    // The lambdas hold a bare pointer and cannot tell when the Dial is gone. SetTarget gives the
    // tween a handle to watch; Fade and Scale below are handed their object and need no such call.
    Tween free = Tweens::To([raw] { return raw->angle; }, [raw](float a) { raw->angle = a; }, 90.0f, 1.0)
                     .SetTarget(Handle<Dial>(dial))
                     .OnKill([&] { ++kills; });
    Tween fade = Tweens::Fade(dial, 0.0f, 1.0).OnKill([&] { ++kills; });
    Tween scale = Tweens::Scale(object, 2.0f, 1.0).OnKill([&] { ++kills; });
    host.Step(2, kEighth);
    // Shows that the tweens were really writing before the object goes; otherwise the checks below
    // would prove little.
    ASSERT_GT(dial.angle, 0.0f);
    ASSERT_LT(dial.alpha, 1.0f);

    Destroy(&object);
    host.Step();
    host.Step(10, kEighth);
    // One OnKill from each of the three tweens: losing the target counts as a kill.
    EXPECT_EQ(kills, 3);
    EXPECT_FALSE(free.IsActive());
    EXPECT_FALSE(fade.IsActive());
    EXPECT_FALSE(scale.IsActive());
}

TEST(Tween, ADelayHoldsTheTweenAndItsStartValueIsReadWhenTheDelayEnds) {
    SceneHost host;
    host.Step(1, kEighth);  // the first frame has no delta; warm up on the exact grid
    Value v;
    v.To(10.0f, 1.0).SetEase(Ease::Linear).SetDelay(0.5);
    // 0.375 s, still inside the 0.5 s delay.
    host.Step(3, kEighth);
    EXPECT_EQ(v.writes, 0);
    v.value = 6.0f;         // moved by someone else before the delay ran out
    host.Step(5, kEighth);  // 0.5 s into the tween itself
    // The start value is the 6 found when the delay ended: 6 + (10 - 6) * 0.5 = 8. Reading it at
    // creation would have given 0 and a result of 5.
    EXPECT_EQ(v.value, 8.0f);
    host.Step(4, kEighth);
    EXPECT_EQ(v.value, 10.0f);
}

TEST(Tween, AnUnscaledTweenRunsAtTimeScaleZeroWhileAScaledOneWaits) {
    SceneHost host;
    host.Step(1, kEighth);  // the first frame has no delta; warm up on the exact grid
    Time::SetTimeScale(0.0);
    Value scaled, unscaled;
    scaled.To(1.0f, 1.0).SetEase(Ease::Linear);
    unscaled.To(1.0f, 1.0).SetEase(Ease::Linear).SetUpdate(TimeKind::Unscaled);
    // Half a second of real time; the scaled tween sees none of it.
    host.Step(4, kEighth);
    EXPECT_EQ(scaled.value, 0.0f);
    EXPECT_EQ(unscaled.value, 0.5f);
    host.Step(4, kEighth);
    EXPECT_EQ(unscaled.value, 1.0f);
}

// Records the frame in which the awaiter resumed. The handle is taken by value, so it lives in the
// coroutine's own frame while suspended.
Task<void> AwaitAndMark(Tween tween, int* resumedAt) {
    co_await tween.AwaitCompletion();
    *resumedAt = static_cast<int>(Time::FrameCount());
}

TEST(Tween, AwaitingCompletionReturnsWhenTheTweenCompletesOrIsKilledOrHasEnded) {
    SceneHost host;
    TaskScope scope;
    host.Step(1, kEighth);
    Value finite, endless;
    Tween completes = finite.To(1.0f, 0.5);
    Tween forever = endless.To(1.0f, 0.5).SetLoops(-1);
    int completedAt = -1, killedAt = -1, endedAt = -1;
    Spawn(scope, AwaitAndMark(completes, &completedAt));
    Spawn(scope, AwaitAndMark(forever, &killedAt));
    // 0.375 s of the 0.5 s tween, one frame short of the end.
    host.Step(3, kEighth);
    EXPECT_EQ(completedAt, -1);
    host.Step(1, kEighth);  // completes in this frame's Tweens phase...
    EXPECT_EQ(completedAt, -1);
    host.Step();  // ...and the awaiter resumes in the next coroutine pass
    EXPECT_EQ(completedAt, static_cast<int>(Time::FrameCount()));

    // Several more loops pass, and none of them counts as completion; only the kill releases this
    // awaiter.
    host.Step(20, kEighth);
    EXPECT_EQ(killedAt, -1);
    forever.Kill();
    host.Step();
    EXPECT_EQ(killedAt, static_cast<int>(Time::FrameCount()));

    // No Step follows, so the coroutine has to run to its end inside Spawn for the frame numbers
    // to match.
    Spawn(scope, AwaitAndMark(completes, &endedAt));
    EXPECT_EQ(endedAt, static_cast<int>(Time::FrameCount())) << "an ended tween does not make anyone wait";
}

struct LoopCase {
    LoopType type;
    float atOneAndAQuarter;
    float atEnd;
};

TEST(Tween, LoopsRestartGoBackAndForthOrCarryOn) {
    const LoopCase cases[] = {
        {LoopType::Restart, 2.5f, 10.0f},
        {LoopType::Yoyo, 7.5f, 0.0f},
        {LoopType::Incremental, 12.5f, 20.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        SceneHost host;
        host.Step(1, kEighth);
        Value v;
        v.To(10.0f, 1.0).SetEase(Ease::Linear).SetLoops(2, c.type);
        // 1.25 s is a quarter into the second loop. Restart is at 2.5 again, Yoyo has come back
        // from 10 to 7.5, and Incremental has gone on from 10 to 12.5.
        host.Step(10, kEighth);
        EXPECT_EQ(v.value, c.atOneAndAQuarter);
        // 2.5 s in all, past the two loops, so the value rests where the second loop ended.
        host.Step(10, kEighth);
        EXPECT_EQ(v.value, c.atEnd);
    }
}

TEST(Tween, PausePlayRewindAndRestartControlAKeptTween) {
    SceneHost host;
    host.Step(1, kEighth);  // the first frame has no delta; warm up on the exact grid
    Value v;
    int completions = 0;
    Tween tween = v.To(8.0f, 1.0).SetEase(Ease::Linear).SetAutoKill(false).OnComplete([&] { ++completions; });
    host.Step(4, kEighth);
    EXPECT_EQ(v.value, 4.0f);
    tween.Pause();
    host.Step(4, kEighth);
    EXPECT_EQ(v.value, 4.0f);
    tween.Play();
    // With the 0.5 s before the pause this makes 1.25 s; the value stops at 8 and does not run on.
    host.Step(6, kEighth);
    EXPECT_EQ(v.value, 8.0f);
    EXPECT_TRUE(tween.IsComplete());
    EXPECT_TRUE(tween.IsActive()) << "kept: auto-kill is off";
    EXPECT_FALSE(tween.IsPlaying());

    // Rewind writes the start value and leaves the tween stopped, while Restart below also sets it
    // playing.
    tween.Rewind();
    EXPECT_EQ(v.value, 0.0f);
    host.Step(2, kEighth);
    EXPECT_EQ(v.value, 0.0f);
    tween.Restart();
    host.Step(2, kEighth);
    EXPECT_EQ(v.value, 2.0f);
    // Carries the restarted tween past its end, so OnComplete runs a second time.
    host.Step(8, kEighth);
    EXPECT_EQ(completions, 2);
}

}  // namespace
}  // namespace engine

#include <gtest/gtest.h>

#include "engine/async/Awaitables.h"
#include "engine/async/TaskCompletionSource.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/SceneManager.h"
#include "tests/engine/scene/SceneHost.h"

namespace engine {
namespace {

using testing::SceneHost;

// Counts how many frames of a coroutine are still alive; the destructor runs when the frame is destroyed.
struct FrameGuard {
    int* alive;
    explicit FrameGuard(int* counter) : alive(counter) { ++*alive; }
    ~FrameGuard() { --*alive; }
};

// Its coroutines write into the component itself, so a resume after destruction is a use-after-free that
// ASan reports.
class Ticker : public Component {
public:
    Ticker(int* framesAlive, TaskCompletionSource<void> signal)
        : m_FramesAlive(framesAlive), m_Signal(signal) {}

    int ticks = 0;
    int delays = 0;
    int signals = 0;

protected:
    void Start() override {
        StartTask(TickEveryFrame());
        StartTask(TickEveryHalfSecond());
        StartTask(WaitForSignal());
    }

private:
    Task<void> TickEveryFrame() {
        FrameGuard guard(m_FramesAlive);
        for (;;) {
            co_await NextFrame();
            ++ticks;
        }
    }
    Task<void> TickEveryHalfSecond() {
        FrameGuard guard(m_FramesAlive);
        for (;;) {
            co_await Delay(500);
            ++delays;
        }
    }
    Task<void> WaitForSignal() {
        FrameGuard guard(m_FramesAlive);
        co_await m_Signal;
        ++signals;
    }

    int* m_FramesAlive;
    TaskCompletionSource<void> m_Signal;
};

enum class Ending { DestroyComponent, DestroyObject, LoadAnotherScene };

TEST(ComponentTasks, ACoroutineOfADestroyedComponentNeverResumesIntoIt) {
    for (Ending ending : {Ending::DestroyComponent, Ending::DestroyObject, Ending::LoadAnotherScene}) {
        SCOPED_TRACE(static_cast<int>(ending));
        SceneHost host;
        SceneManager::RegisterScene("Empty", [](Scene&) {});
        int framesAlive = 0;
        TaskCompletionSource<void> signal;
        GameObject& object = GameObject::Create("ticker");
        Handle<Ticker> ticker = object.AddComponent<Ticker>(&framesAlive, signal);
        host.Step(24, 1.0 / 32.0);  // 23/32 s of game time: the first frame has no delta
        ASSERT_EQ(framesAlive, 3);
        EXPECT_EQ(ticker.Get()->ticks, 23);
        EXPECT_EQ(ticker.Get()->delays, 1);
        EXPECT_EQ(ticker.Get()->Scope().ActiveCount(), 3u);

        switch (ending) {
            case Ending::DestroyComponent:
                Destroy(ticker.Get());
                break;
            case Ending::DestroyObject:
                Destroy(&object);
                break;
            case Ending::LoadAnotherScene:
                SceneManager::LoadScene("Empty");
                break;
        }
        signal.SetResult();  // the waiter would resume in the next coroutine pass
        host.Step();
        EXPECT_FALSE(ticker.IsAlive());
        EXPECT_EQ(framesAlive, 0) << "every coroutine frame was destroyed with the component";
        host.Step(60, 1.0 / 32.0);
    }
}

}  // namespace
}  // namespace engine

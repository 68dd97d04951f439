/*
 * Checks how an event calls its listeners and how a Subscription ends a registration. The
 * listeners write to a vector or a counter captured by reference, and each test compares that
 * record after raising the event. Several cases change the event while a raise is running: a
 * listener removes itself or another, adds one, throws, clears them all, or destroys the event.
 * The others cover order, repeated disposal and moved subscriptions.
 */
#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "tests/support/LogCapture.h"

namespace engine {
namespace {

TEST(Event, ListenersHearEveryRaiseInSubscriptionOrderUntilTheirSubscriptionEnds) {
    Event<int, const std::string&> event;
    std::vector<std::string> heard;
    // Raising with no listeners is allowed and does nothing.
    event.Raise(0, "nobody listens");
    auto first = event.Subscribe(
        [&](int n, const std::string& s) { heard.push_back("first " + s + std::to_string(n)); });
    {
        auto second = event.Subscribe(
            [&](int n, const std::string& s) { heard.push_back("second " + s + std::to_string(n)); });
        EXPECT_EQ(event.SubscriberCount(), 2u);
        event.Raise(1, "a");
    }
    // The second subscription ended with the block above, through its destructor, so only the
    // first listener hears this raise.
    event.Raise(2, "b");
    first.Dispose();
    // Disposing twice is allowed; the second call has nothing left to end.
    first.Dispose();
    event.Raise(3, "c");
    EXPECT_EQ(heard, (std::vector<std::string>{"first a1", "second a1", "first b2"}));
    EXPECT_FALSE(event.HasSubscribers());
    EXPECT_FALSE(first.IsActive());
}

TEST(Event, ARaiseWalksASnapshotSoChangesDuringItTakeEffectAsDocumented) {
    Event<> event;
    std::vector<std::string> calls;
    // Declared ahead of the listeners, which capture them by reference and use them once they are
    // assigned. A default-constructed Subscription is inactive, and the first listener relies on
    // that to tell whether it has already added one.
    Subscription later;
    Subscription added;
    Subscription self;
    auto first = event.Subscribe([&] {
        calls.push_back("first");
        later.Dispose();  // a later listener removed meanwhile is skipped
        if (!added.IsActive()) added = event.Subscribe([&] { calls.push_back("added"); });
    });
    self = event.Subscribe([&] {
        calls.push_back("self");
        self.Dispose();  // a listener may end its own subscription while it runs
    });
    later = event.Subscribe([&] { calls.push_back("later"); });

    event.Raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "self"}))
        << "one added meanwhile waits for the next raise";
    calls.clear();
    event.Raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "added"}));
}

TEST(Event, AThrowingListenerIsLoggedAndRemovedWhileTheOthersStillRun) {
    Event<int> event;
    testing::LogCapture logs;
    int throwingCalls = 0;
    std::vector<int> heard;
    auto throwing = event.Subscribe([&](int) {
        ++throwingCalls;
        throw std::runtime_error("broken listener");
    });
    auto fine = event.Subscribe([&](int n) { heard.push_back(n); });

    event.Raise(1);
    // A listener that was only logged and kept would be called again here and bring throwingCalls
    // to 2.
    event.Raise(2);
    EXPECT_EQ(throwingCalls, 1);
    EXPECT_EQ(heard, (std::vector<int>{1, 2}));
    EXPECT_EQ(logs.Count(LogType::Exception, "broken listener"), 1);
    EXPECT_EQ(event.SubscriberCount(), 1u);
    throwing.Dispose();  // already removed: harmless
    EXPECT_EQ(event.SubscriberCount(), 1u);
}

TEST(Event, ASubscriptionOutlivesItsEventAndAListenerMayDestroyTheEventItRuns) {
    auto event = std::make_unique<Event<>>();
    int calls = 0;
    Subscription kept = event->Subscribe([&] { ++calls; });
    // Destroys the event while its own Raise is still on the stack, so Raise must not touch the
    // event's members after a listener returns.
    Subscription destroyer = event->Subscribe([&] { event.reset(); });
    Subscription after = event->Subscribe([&] { ++calls; });
    event->Raise();
    EXPECT_EQ(event, nullptr);
    EXPECT_EQ(calls, 2) << "the listeners of the snapshot still run";
    // The event is long gone, so ending this subscription must not reach into it. The other two do
    // the same when they leave scope.
    kept.Dispose();
}

TEST(Event, UnsubscribeAllEndsEverySubscriptionAndLaterDisposalsAreHarmless) {
    Event<> event;
    int calls = 0;
    auto a = event.Subscribe([&] { ++calls; });
    auto b = event.Subscribe([&] {
        ++calls;
        // Clears the list in the middle of a raise: a and b have counted by now, giving 2, and c
        // is skipped. The next raise reaches only d, which adds 10 and gives 12.
        event.UnsubscribeAll();
    });
    auto c = event.Subscribe([&] { ++calls; });
    event.Raise();
    EXPECT_EQ(calls, 2) << "listeners after the clear are skipped in the same raise";
    auto d = event.Subscribe([&] { calls += 10; });
    a.Dispose();
    event.Raise();
    EXPECT_EQ(calls, 12) << "a's stale disposal must not remove d";
}

TEST(Event, MovingASubscriptionKeepsOneRegistration) {
    Event<> event;
    int calls = 0;
    std::vector<Subscription> kept;
    kept.push_back(event.Subscribe([&] { ++calls; }));
    Subscription moved = std::move(kept.front());
    // Destroys the moved-from subscription, which must not end the registration that now belongs
    // to moved.
    kept.clear();
    event.Raise();
    EXPECT_EQ(calls, 1);
    // The counter stands at 1. If the old listener survived this assignment, the next raise would
    // give 12 instead of 11.
    moved = event.Subscribe([&] { calls += 10; });
    event.Raise();
    EXPECT_EQ(calls, 11) << "assigning over a subscription ends the old one";
}

}  // namespace
}  // namespace engine

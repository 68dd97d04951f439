/*
 * Checks the process-wide events: raising without subscribers, delivery of payloads, and the end
 * of a subscription by scope or by Dispose. The handlers capture locals by reference, so a
 * subscription must not outlive its test, or a later raise would call into dead variables.
 */
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "client/core/GlobalEvents.h"

namespace tindra {
namespace {

TEST(GlobalEvents, RaisingAnEventWithNoSubscribersIsHarmless) {
    EXPECT_FALSE(GlobalEvents::OnScratchFinished.HasSubscribers());
    GlobalEvents::OnScratchFinished.Raise();
    GlobalEvents::OnTaskFinished.Raise(E_TaskType::Lotto, TaskReward{});
}

TEST(GlobalEvents, SubscribersGetThePayloadUntilTheirSubscriptionEnds) {
    std::vector<int> spins;
    std::optional<E_MainUI> tab;
    {
        auto first = GlobalEvents::OnSpinFinished.Subscribe([&](int count) { spins.push_back(count); });
        auto tabs = GlobalEvents::OnMainUIChanged.Subscribe([&](E_MainUI shown) { tab = shown; });
        GlobalEvents::OnSpinFinished.Raise(1);
        GlobalEvents::OnMainUIChanged.Raise(E_MainUI::UILotto);
    }
    // Both subscriptions ended with the block above, so this raise must not add a second 1.
    GlobalEvents::OnSpinFinished.Raise(1);
    EXPECT_EQ(spins, std::vector<int>{1});
    EXPECT_EQ(tab, E_MainUI::UILotto);
    EXPECT_FALSE(GlobalEvents::OnSpinFinished.HasSubscribers());
}

TEST(GlobalEvents, AHandlerThatEndsALaterSubscriptionStopsItInTheSameRaise) {
    std::vector<int> calls;
    // Declared before the first handler, which captures it by reference, but assigned after that
    // subscription so that it comes later in the calling order.
    engine::EventSubscription second;
    auto first = GlobalEvents::OnBuyRaffle.Subscribe([&](int) {
        calls.push_back(1);
        second.Dispose();
    });
    second = GlobalEvents::OnBuyRaffle.Subscribe([&](int) { calls.push_back(2); });
    GlobalEvents::OnBuyRaffle.Raise(3);
    EXPECT_EQ(calls, std::vector<int>{1});
}

}  // namespace
}  // namespace tindra

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "client/state/ObservableValue.h"

namespace tindra {
namespace {

TEST(ObservableValueTest, AssigningTheSameValueTwiceNotifiesOnce) {
    ObservableValue<std::string> name;
    std::vector<std::string> heard;
    Subscription subscription = name.Subscribe([&](const std::string& value) { heard.push_back(value); });

    name = "Ada";
    name = "Ada";
    name.SetValue("Grace");

    EXPECT_EQ(heard, (std::vector<std::string>{"", "Ada", "Grace"}));
    EXPECT_EQ(name.Value(), "Grace");
}

TEST(ObservableValueTest, ANewSubscriberGetsTheCurrentValueAtOnce) {
    ObservableValue<int> coins{5};
    coins = 120;
    int heard = -1;
    Subscription subscription = coins.Subscribe([&](const int& value) { heard = value; });
    EXPECT_EQ(heard, 120);
}

TEST(ObservableValueTest, ADisposedSubscriptionHearsNothingMore) {
    ObservableValue<float> cash;
    int calls = 0;
    Subscription subscription = cash.Subscribe([&](const float&) { ++calls; });
    subscription.Dispose();
    cash = 1.5f;
    subscription.Dispose();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(cash.SubscriberCount(), 0u);

    {
        Subscription scoped = cash.Subscribe([&](const float&) { ++calls; });
    }
    cash = 2.5f;
    EXPECT_EQ(calls, 2) << "dropping the subscription unsubscribes";

    // A subscription may outlive the value it watches.
    auto shortLived = std::make_unique<ObservableValue<float>>();
    subscription = shortLived->Subscribe([&](const float&) { ++calls; });
    shortLived.reset();
    subscription.Dispose();
    EXPECT_EQ(calls, 3);
}

TEST(ObservableValueTest, ASubscriberDisposedDuringANotificationIsNotCalledAfterwards) {
    ObservableValue<int> value;
    std::vector<std::string> order;
    Subscription second;
    Subscription first = value.Subscribe([&](const int& v) {
        order.push_back("first " + std::to_string(v));
        if (v == 1) second.Dispose();
    });
    second = value.Subscribe([&](const int& v) { order.push_back("second " + std::to_string(v)); });

    value = 1;
    value = 2;
    EXPECT_EQ(order, (std::vector<std::string>{"first 0", "second 0", "first 1", "first 2"}));
}

TEST(ObservableValueTest, AnAssignmentFromACallbackLeavesEverySubscriberWithTheNewestValue) {
    ObservableValue<int> value;
    Subscription clamp = value.Subscribe([&](const int& v) {
        if (v > 100) value = 100;
    });
    std::vector<int> heard;
    Subscription view = value.Subscribe([&](const int& v) { heard.push_back(v); });

    value = 250;
    EXPECT_EQ(value.Value(), 100);
    EXPECT_EQ(heard, (std::vector<int>{0, 100}));
}

}  // namespace
}  // namespace tindra

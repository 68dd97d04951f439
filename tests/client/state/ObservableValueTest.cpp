/*
 * Checks when ObservableValue calls its subscribers: at once on subscribing, then only when the
 * value changes, also when a callback assigns during a notification.
 */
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
    auto subscription = name.Subscribe([&](const std::string& value) { heard.push_back(value); });

    name = "Ada";
    name = "Ada";
    name.SetValue("Grace");

    // The empty string comes from subscribing, and the second Ada adds nothing because the value
    // did not change.
    EXPECT_EQ(heard, (std::vector<std::string>{"", "Ada", "Grace"}));
    EXPECT_EQ(name.Value(), "Grace");
}

TEST(ObservableValueTest, ANewSubscriberGetsTheCurrentValueAtOnce) {
    ObservableValue<int> coins{5};
    coins = 120;
    int heard = -1;
    engine::Subscription subscription = coins.Subscribe([&](const int& value) { heard = value; });
    EXPECT_EQ(heard, 120);
}

TEST(ObservableValueTest, AnAssignmentFromACallbackLeavesEverySubscriberWithTheNewestValue) {
    ObservableValue<int> value;
    engine::Subscription clamp = value.Subscribe([&](const int& v) {
        if (v > 100) value = 100;
    });
    std::vector<int> heard;
    engine::Subscription view = value.Subscribe([&](const int& v) { heard.push_back(v); });

    // The clamp subscribed first, so it hears 250 first and assigns 100 from inside the
    // notification. The view then hears 100 once; the outdated 250 must not reach it afterwards.
    // Its leading 0 comes from subscribing.
    value = 250;
    EXPECT_EQ(value.Value(), 100);
    EXPECT_EQ(heard, (std::vector<int>{0, 100}));
}

TEST(ObservableValueTest, AnAssignmentMadeWhileSubscribingReachesTheNewSubscriber) {
    ObservableValue<int> value{250};
    std::vector<int> heard;
    auto clampOnSubscribe = value.Subscribe([&](const int& v) {
        heard.push_back(v);
        if (v > 100) value = 100;
    });
    // The assignment happens before Subscribe has returned, yet the new callback must already
    // count as a subscriber to hear 100.
    EXPECT_EQ(heard, (std::vector<int>{250, 100}));
}

TEST(ObservableValueTest, ASubscriptionMayOutliveItsValue) {
    int calls = 0;
    auto value = std::make_unique<ObservableValue<float>>();
    auto subscription = value->Subscribe([&](const float&) { ++calls; });
    EXPECT_EQ(value->SubscriberCount(), 1u);
    // The value goes first, so Dispose has to cope with a source that no longer exists. The single
    // call is the one made on subscribing.
    value.reset();
    subscription.Dispose();
    EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace tindra

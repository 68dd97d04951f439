/*
 * Checks the guard that drops repeated clicks on a button and the lifetime of the listener behind
 * it. The button and the component that owns the listener sit on separate objects, so either can
 * go while the other stays. Clicks are separated by steps of a chosen length, and a counter shows
 * how many got through.
 */
#include <gtest/gtest.h>

#include "client/ui/UIExtension.h"
#include "engine/core/Time.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "tests/support/TestHost.h"

namespace tindra {
namespace {

// Has no behaviour of its own; it only gives the listener an owner that can be destroyed.
struct Screen : engine::Component {};

// A button on a canvas and a screen component that owns the listener, on separate objects.
struct ClickFixture {
    engine::testing::TestHost host;
    engine::GameObject& canvas = host.CreateCanvas("Canvas").Owner();
    engine::GameObject& buttonObject = MakeButton(canvas);
    engine::Button& button = *buttonObject.GetComponent<engine::Button>();
    engine::GameObject& screenObject = engine::GameObject::Create("Screen");
    Screen& screen = screenObject.AddComponent<Screen>();
    int clicks = 0;

    static engine::GameObject& MakeButton(engine::GameObject& parent) {
        engine::GameObject& object = parent.CreateChild("button");
        object.Transform().SetSizeDelta({200.0f, 100.0f});
        object.AddComponent<engine::Image>();
        object.AddComponent<engine::Button>();
        return object;
    }

    void Listen(float skip = UIExtension::kClickSkip) {
        UIExtension::AddButtonClickListenner(
            button, [this] { ++clicks; }, screen, skip);
        host.Step();
    }
};

TEST(ClickGuard, DropsClicksInsideTheWindowOnRealTimeWithTheGameTimeScaleAtZero) {
    struct Case {
        float skip;
        double gap;
        int expected;
    };
    // The gaps lie on both sides of each window: 0.3 and 0.6 seconds around the normal one, 0.6
    // and 1.1 around the longer one for videos.
    for (Case c : {Case{UIExtension::kClickSkip, 0.3, 1}, Case{UIExtension::kClickSkip, 0.6, 2},
                   Case{UIExtension::kVideoClickSkip, 0.6, 1}, Case{UIExtension::kVideoClickSkip, 1.1, 2}}) {
        SCOPED_TRACE(::testing::Message() << "skip " << c.skip << ", gap " << c.gap);
        ClickFixture fixture;
        fixture.Listen(c.skip);
        // Game time stands still from here on, so a guard measuring it would never let the second
        // click through.
        engine::Time::SetTimeScale(0.0);

        fixture.host.Click(fixture.buttonObject);
        fixture.host.Step(1, c.gap);
        fixture.host.Click(fixture.buttonObject);

        EXPECT_EQ(fixture.clicks, c.expected);
    }
}

TEST(ClickGuard, ADroppedClickDoesNotRestartTheWindow) {
    ClickFixture fixture;
    fixture.Listen();

    fixture.host.Click(fixture.buttonObject);  // accepted at t
    fixture.host.Step(1, 0.3);
    fixture.host.Click(fixture.buttonObject);  // dropped, about t + 0.32
    fixture.host.Step(1, 0.2);
    fixture.host.Click(fixture.buttonObject);  // about t + 0.53: past the window of the accepted one

    // Had the dropped click restarted the window, the third would come only about 0.21 seconds
    // after it and be dropped too, leaving 1.
    EXPECT_EQ(fixture.clicks, 2);
}

TEST(ClickGuard, TheListenerEndsWhenItsOwnerObjectIsDestroyed) {
    ClickFixture fixture;
    fixture.Listen();
    fixture.host.Click(fixture.buttonObject);
    ASSERT_EQ(fixture.clicks, 1);

    engine::Destroy(&fixture.screenObject);
    // The full second puts the next click outside the window, so a count that stays at 1 is due to
    // the destroyed owner and not to the guard.
    fixture.host.Step(1, 1.0);
    fixture.host.Click(fixture.buttonObject);

    EXPECT_EQ(fixture.clicks, 1);
    EXPECT_EQ(fixture.button.OnClick().SubscriberCount(), 0u);
}

TEST(ClickGuard, TheListenerFallsSilentWhenItsOwnerComponentAloneIsDestroyed) {
    ClickFixture fixture;
    fixture.Listen();

    engine::Destroy(&fixture.screen);
    fixture.host.Step(1, 1.0);
    fixture.host.Click(fixture.buttonObject);

    // The owner's object is still alive here, so the listener must notice the loss of the
    // component itself. Only its silence is checked, not its removal from the button.
    EXPECT_EQ(fixture.clicks, 0);
}

}  // namespace
}  // namespace tindra

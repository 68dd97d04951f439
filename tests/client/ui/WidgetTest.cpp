/*
 * Checks the small widgets one by one, each on a headless host of its own: text bound to
 * observable values, picture and text animations, the button that scales when pressed, and the
 * helpers that assign only on change. Time moves only when a test steps the host, so each expected
 * picture, string or scale follows from the sum of the steps so far. Two fixtures hold the shared
 * setup, one for playing pictures and one for pressing a button.
 */
#include <gtest/gtest.h>
#include <string>

#include "client/state/ObservableValue.h"
#include "client/ui/AniText.h"
#include "client/ui/FrameAnimation.h"
#include "client/ui/ScaleableButton.h"
#include "client/ui/SetPropertyUtilityExt.h"
#include "client/ui/UIExtension.h"
#include "engine/render/Texture.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tests/support/TestHost.h"

namespace tindra {
namespace {

using engine::testing::TestHost;

TEST(SubscribeToText, FollowsTheValueInEachFormAndStopsWhenTheTextsObjectIsDestroyed) {
    TestHost host;
    engine::GameObject& canvas = host.CreateCanvas("Canvas").Owner();
    auto& decimal = canvas.CreateChild("decimal").AddComponent<engine::Text>();
    auto& formatted = canvas.CreateChild("formatted").AddComponent<engine::Text>();
    auto& custom = canvas.CreateChild("custom").AddComponent<engine::Text>();
    auto& cash = canvas.CreateChild("cash").AddComponent<engine::Text>();
    ObservableValue<int> coins(1500);
    ObservableValue<float> dollars(2.5f);

    UIExtension::SubscribeToText(coins, decimal);
    // `N0` groups thousands and drops decimals, so 1500 becomes 1,500; the text around the braces
    // is kept as it is.
    UIExtension::SubscribeToText(coins, formatted, "x{0:N0}");
    UIExtension::SubscribeToTextFormat(coins, custom,
                                       [](int value) { return value > 1000 ? "many" : "few"; });
    UIExtension::SubscribeToText(dollars, cash, "${0:F2}");
    EXPECT_EQ(TestHost::ReadText("Canvas/decimal"), "1500") << "the current value is not shown at once";
    EXPECT_EQ(TestHost::ReadText("Canvas/formatted"), "x1,500");
    EXPECT_EQ(TestHost::ReadText("Canvas/custom"), "many");
    EXPECT_EQ(TestHost::ReadText("Canvas/cash"), "$2.50");

    coins = 7;
    // 0.125 is exact in binary and so a true tie at two decimals. It must round away from zero to
    // 0.13, where rounding half to even would give 0.12.
    dollars = 0.125f;
    EXPECT_EQ(TestHost::ReadText("Canvas/decimal"), "7");
    EXPECT_EQ(TestHost::ReadText("Canvas/formatted"), "x7");
    EXPECT_EQ(TestHost::ReadText("Canvas/custom"), "few");
    EXPECT_EQ(TestHost::ReadText("Canvas/cash"), "$0.13");

    // The count is compared with its earlier value, so the check holds however many subscriptions
    // the bindings above made.
    std::size_t before = coins.SubscriberCount();
    engine::Destroy(&decimal.Owner());
    // The step carries out the destruction, and with it the text's subscription ends.
    host.Step();
    EXPECT_EQ(coins.SubscriberCount(), before - 1);
    coins = 8;  // must not touch the destroyed text
    EXPECT_EQ(TestHost::ReadText("Canvas/formatted"), "x8");
}

// Here the order is reversed: the value dies at the end of the inner block while the text lives
// on. Destroying the text afterwards must not reach back to the value that is gone.
TEST(SubscribeToText, AValueThatGoesFirstLeavesTheTextAlone) {
    TestHost host;
    auto& text = host.CreateCanvas("Canvas").Owner().CreateChild("text").AddComponent<engine::Text>();
    {
        ObservableValue<std::string> name(std::string("Ann"));
        UIExtension::SubscribeToText(name, text);
    }
    engine::Destroy(&text.Owner());
    host.Step();
    EXPECT_EQ(TestHost::Find("Canvas/text"), nullptr);
}

// The members initialise in the order they are declared, and each builds on an earlier one: the
// host makes the object, and the object carries the image. Reordering them would use a reference
// before it is bound.
struct FrameFixture {
    TestHost host;
    engine::GameObject& object = host.CreateCanvas("Canvas").Owner().CreateChild("frames");
    engine::Image& image = object.AddComponent<engine::Image>();
    std::vector<std::shared_ptr<const engine::Sprite>> sprites{Picture("a"), Picture("b"), Picture("c")};

    static std::shared_ptr<const engine::Sprite> Picture(const char* name) {
        return engine::Sprite::FromTexture(engine::Texture::Create(2, 2), name);
    }
    // An image without a sprite gives an empty string, which adds nothing in `Play`, so a missing
    // picture shows up as a shorter result.
    std::string Shown() const { return image.GetSprite() ? image.GetSprite()->name : ""; }
    // The pictures shown at each step of `space`, from the start.
    std::string Play(bool loop, int steps) {
        auto& animation = object.AddComponent<FrameAnimation>();
        animation.animationSprites = sprites;
        animation.space = 0.09f;  // a little under each 0.1 s step, so float sums never fall short
        animation.loop = loop;
        std::string seen;
        // This frame lets the animation start. The loop then reads before it advances, so the
        // first letter is the first picture. Each 0.1 step passes one `space` of 0.09; even if the
        // spare 0.01 were carried over, six steps would gather only 0.06, too little to skip a
        // picture.
        host.Step();
        for (int i = 0; i < steps; ++i) {
            seen += Shown();
            host.Step(1, 0.1);
        }
        return seen;
    }
};

// Six readings cover three pictures, so the last one must stay on screen for the remaining three
// instead of being cleared.
TEST(FrameAnimation, WithoutLoopStopsOnTheLastPicture) {
    FrameFixture fixture;
    EXPECT_EQ(fixture.Play(false, 6), "abcccc");
}

TEST(FrameAnimation, WithLoopStartsOverAndPlayAnimationRestartsFromTheFirstPicture) {
    FrameFixture fixture;
    EXPECT_EQ(fixture.Play(true, 5), "abcab");
    auto* animation = fixture.object.GetComponent<FrameAnimation>();
    EXPECT_EQ(animation->AnimationAmount(), 3);
    // `PlayAnimation` has to activate the object itself and show the first picture within the
    // call, before any frame runs.
    fixture.object.SetActive(false);
    animation->PlayAnimation();
    EXPECT_TRUE(fixture.object.ActiveSelf());
    EXPECT_EQ(fixture.Shown(), "a");
    // The looping run from `Play` was still going. If it survived the restart, one step would
    // advance twice and show "c" instead of "b".
    fixture.host.Step(1, 0.1);
    EXPECT_EQ(fixture.Shown(), "b") << "two runs are interleaving";
    fixture.host.Step(1, 0.1);
    EXPECT_EQ(fixture.Shown(), "c");
}

TEST(AniText, ShowsTheFirstStringThenCyclesAfterEachInterval) {
    TestHost host;
    engine::GameObject& object = host.CreateCanvas("Canvas").Owner().CreateChild("loading");
    // The object stays inactive while it is set up, so the strings and the interval are in place
    // before the component first runs.
    object.SetActive(false);
    object.AddComponent<engine::Text>();
    auto& ani = object.AddComponent<AniText>();
    ani.descriptions = {"Loading", "Loading.", "Loading.."};
    ani.interval = 0.5f;
    host.Step();  // the loop's first frame has no frame time
    object.SetActive(true);
    EXPECT_EQ(TestHost::ReadText("Canvas/loading"), "Loading");

    std::vector<std::string> seen;
    for (int i = 0; i < 4; ++i) {
        // One step of 0.3 falls short of the 0.5 interval and two make 0.6, so each pass changes
        // the text once. After four passes 2.4 has gone by, which still holds only four intervals,
        // and the third change wraps round to the first string.
        host.Step(1, 0.3);
        host.Step(1, 0.3);
        seen.push_back(TestHost::ReadText("Canvas/loading"));
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"Loading.", "Loading..", "Loading", "Loading."}));
}

// The button is made before the `ScaleableButton`, and `MakeButton` sets the size and the image
// first, so the scaling component is added to a finished button.
struct PressFixture {
    TestHost host;
    engine::GameObject& object = host.CreateCanvas("Canvas").Owner().CreateChild("button");
    engine::Button& button = MakeButton(object);
    ScaleableButton& scaleable = object.AddComponent<ScaleableButton>();
    engine::Vector2 centre;

    static engine::Button& MakeButton(engine::GameObject& object) {
        object.Transform().SetSizeDelta({200.0f, 100.0f});
        object.AddComponent<engine::Image>();
        return object.AddComponent<engine::Button>();
    }
    PressFixture() {
        host.Step();
        // The centre is read only after a frame has laid the object out; both pointer events reuse
        // it.
        centre = host.ScreenCenter(object);
    }
    float Scale() const { return object.Transform().LocalScale().x; }
    void Down() {
        TestHost::Push(engine::PointerEvent{engine::PointerEvent::Kind::Down, centre, 0, true});
        // A frame of zero length delivers the event without moving the animation, which leaves all
        // timing to the test.
        host.Step(1, 0.0);
    }
    void Up() {
        TestHost::Push(engine::PointerEvent{engine::PointerEvent::Kind::Up, centre, 0, false});
        host.Step(1, 0.0);
    }
};

TEST(ScaleableButton, SquashesOnPressThenOvershootsAndSettlesOnRelease) {
    PressFixture fixture;
    EXPECT_EQ(fixture.scaleable.Button(), &fixture.button);
    fixture.Down();
    fixture.host.Step(1, 0.2);
    EXPECT_NEAR(fixture.Scale(), 0.9f, 1e-3f);

    fixture.Up();
    // The release is sampled twice: at 0.1 the scale is at its overshoot of 1.1, and another 0.1
    // later it is back at 1.
    fixture.host.Step(1, 0.1);
    EXPECT_NEAR(fixture.Scale(), 1.1f, 1e-3f);
    fixture.host.Step(1, 0.1);
    EXPECT_NEAR(fixture.Scale(), 1.0f, 1e-3f);
}

TEST(ScaleableButton, ANonInteractableButtonDoesNotMove) {
    PressFixture fixture;
    fixture.scaleable.SetInteractable(false);
    EXPECT_FALSE(fixture.scaleable.Interactable());
    fixture.Down();
    fixture.host.Step(1, 0.2);
    fixture.Up();
    // This is the moment at which an interactable button would stand at 1.1, so a scale of exactly
    // 1 shows that no animation started.
    fixture.host.Step(1, 0.1);
    EXPECT_FLOAT_EQ(fixture.Scale(), 1.0f);
}

TEST(SetPropertyUtilityExt, AssignsAndReportsOnlyRealChanges) {
    engine::Color color{1.0f, 0.5f, 0.0f, 1.0f};
    EXPECT_FALSE(SetPropertyUtilityExt::SetColor(color, {1.0f, 0.5f, 0.0f, 1.0f}));
    // Only the alpha differs here, which must be enough to count as a change.
    EXPECT_TRUE(SetPropertyUtilityExt::SetColor(color, {1.0f, 0.5f, 0.0f, 0.5f}));
    EXPECT_EQ(color.a, 0.5f);

    int count = 3;
    EXPECT_FALSE(SetPropertyUtilityExt::SetStruct(count, 3));
    EXPECT_TRUE(SetPropertyUtilityExt::SetStruct(count, 4));
    EXPECT_EQ(count, 4);

    std::shared_ptr<std::string> current;
    EXPECT_FALSE(SetPropertyUtilityExt::SetClass(current, std::shared_ptr<std::string>()))
        << "two empties count as equal";
    EXPECT_TRUE(SetPropertyUtilityExt::SetClass(current, std::make_shared<std::string>("a")));
    // The two pointers differ but their strings are equal, so the comparison has to look at the
    // objects and not at the addresses.
    EXPECT_FALSE(SetPropertyUtilityExt::SetClass(current, std::make_shared<std::string>("a")))
        << "equal objects count as equal";
    EXPECT_TRUE(SetPropertyUtilityExt::SetClass(current, std::shared_ptr<std::string>()));
    EXPECT_EQ(current, nullptr);
}

}  // namespace
}  // namespace tindra

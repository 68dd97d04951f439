/*
 * Checks the wait that holds a UI driver back until an object can be clicked, using a popup with
 * one button on a canvas. The wait looks the object up through a callback, steps the host through
 * the driver's frame function, and returns a result that is either ready or names the blocker. The
 * tests cover a popup that is still growing, a table in which each row spoils one condition and
 * must run into the time-out, and the number of frames a still object takes.
 */
#include <gtest/gtest.h>
#include <string>

#include "engine/automation/Actionability.h"
#include "engine/automation/UiDriver.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "tests/engine/ui/UiTestSupport.h"
#include "tests/support/TestHost.h"

namespace engine::automation {
namespace {

using testing::PlaceAt;
using testing::Stretch;
using testing::TestHost;

// A canvas with a popup panel holding a counting button, as the game's popups are built.
struct PopupScene {
    // Members are initialised in declaration order, so the host exists before the objects created
    // on it. The driver and the click listener capture this, so a scene has to stay at the address
    // where it was built.
    TestHost host;
    GameObject& canvas = host.CreateCanvas("Canvas").Owner();
    GameObject& panel = canvas.CreateChild("Popup");
    GameObject& button = panel.CreateChild("buttonOk");
    Button* control = nullptr;
    int clicks = 0;
    Subscription subscription;
    // The comma operator steps one frame and then returns true. The last argument is the renderer,
    // which is null because no test here takes a picture.
    UiDriver driver{[this] { return host.Step(), true; }, host.layout, nullptr};

    PopupScene() {
        // Centred, so it grows from its middle.
        testing::Place(panel, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 400});
        PlaceAt(button, {100, 100}, {200, 100});
        button.AddComponent<Image>();
        control = &button.AddComponent<Button>();
        subscription = control->OnClick().Subscribe([this] { ++clicks; });
        host.Step();
    }

    Actionability Wait(double seconds) {
        // Passes a lookup instead of an object, so a button that is renamed or appears during the
        // wait is noticed; a failed lookup gives null.
        return driver.WaitUntilActionable([] { return FindByPath("Popup/buttonOk"); }, seconds);
    }
};

TEST(Actionability, APopupButtonClickedInTheFrameThePopupAppearsLandsOnceThePopupHasGrown) {
    PopupScene scene;
    // The popup opens at scale 0 and grows for 0.6 s, as the game's popups do.
    scene.panel.Transform().SetLocalScale({0.0f, 0.0f});
    Tweens::Scale(Handle<GameObject>(scene.panel), 1.0f, 0.6);

    // A click at once meets nothing: the fault the wait is for.
    scene.driver.Click(scene.button);
    EXPECT_EQ(scene.clicks, 0);
    // It opens again, and this time the driver waits from the frame it appears.
    Tweens::Kill(Handle<GameObject>(scene.panel));
    // The scale goes back to 0 only after the old tween has been killed, or that tween could write
    // over it.
    scene.panel.Transform().SetLocalScale({0.0f, 0.0f});
    Tweens::Scale(Handle<GameObject>(scene.panel), 1.0f, 0.6);

    const double start = Time::UnscaledTime();
    const Actionability ready = scene.Wait(10.0);
    ASSERT_TRUE(ready.Ready()) << Describe(ready);
    // The growth takes 0.6 s. The lower bound leaves 0.05 s of slack for the frame steps, and the
    // upper one leaves room for the frames in which the button must hold still.
    EXPECT_GE(Time::UnscaledTime() - start, 0.55) << "it waited for the opening animation";
    EXPECT_LT(Time::UnscaledTime() - start, 1.0) << "and no longer than it needs";
    EXPECT_EQ(scene.panel.Transform().LocalScale().x, 1.0f);
    scene.driver.Click(scene.button);
    EXPECT_EQ(scene.clicks, 1);
}

TEST(Actionability, AnObjectThatNeverBecomesReadyTimesOutNamingTheConditionThatFailed) {
    // Each row breaks one condition in a fresh scene and gives the blocker expected and a fragment
    // of its description. The spoil functions are plain function pointers, so their lambdas
    // capture nothing and reach the scene through the parameter. The "growing" row uses a tween of
    // 100 s, which far outlasts the wait of 0.5 s.
    const struct {
        const char* name;
        void (*spoil)(PopupScene&);
        ActionBlocker blocker;
        std::string said;
    } cases[] = {
        {"missing", [](PopupScene& s) { s.button.SetName("renamed"); }, ActionBlocker::Missing,
         "no object matches the path"},
        {"inactive ancestor", [](PopupScene& s) { s.panel.SetActive(false); }, ActionBlocker::Inactive,
         "its ancestor \"Popup\" is inactive"},
        {"scale 0",
         [](PopupScene& s) {
             // The parent is scaled, not the button: the button keeps its own size, yet its area
             // on screen collapses with the popup.
             s.panel.Transform().SetLocalScale({0.0f, 0.0f});
         },
         ActionBlocker::NoArea, "no area on screen"},
        {"off-screen",
         [](PopupScene& s) {
             // Moving the panel takes the button along at full size, so here the missing area
             // comes from position and not from scale.
             s.panel.Transform().SetAnchoredPosition({-2000.0f, 0.0f});
         },
         ActionBlocker::NoArea, "no area on screen"},
        {"growing", [](PopupScene& s) { Tweens::Scale(Handle<GameObject>(s.panel), 3.0f, 100.0); },
         ActionBlocker::Moving, "still moving or scaling"},
        {"disabled", [](PopupScene& s) { s.control->SetInteractable(false); }, ActionBlocker::NotInteractable,
         "not interactable"},
        {"group off", [](PopupScene& s) { s.panel.AddComponent<CanvasGroup>().SetInteractable(false); },
         ActionBlocker::NotInteractable, "not interactable"},
        {"covered",
         [](PopupScene& s) {
             // Created after the popup, so it is a later sibling and lies on top. The overlay
             // itself has no Image, which is why the expected text names its child "dim" as the
             // object in the way.
             GameObject& overlay = s.canvas.CreateChild("overlay");
             Stretch(overlay);
             overlay.CreateChild("dim").AddComponent<Image>();
             Stretch(overlay.Child(0));
         },
         ActionBlocker::Covered, "on top at its centre: \"Canvas/overlay/dim\""},
        {"no raycast target", [](PopupScene& s) { s.button.GetComponent<Image>()->SetRaycastTarget(false); },
         ActionBlocker::Covered, "reaches nothing"},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        // A new scene for each row keeps one row's damage out of the next.
        PopupScene scene;
        row.spoil(scene);
        const double start = Time::UnscaledTime();
        const Actionability result = scene.Wait(0.5);
        EXPECT_EQ(result.blocker, row.blocker);
        // Searches for a fragment, so the rest of the sentence may change without breaking the
        // row.
        EXPECT_NE(Describe(result).find(row.said), std::string::npos) << Describe(result);
        EXPECT_NEAR(Time::UnscaledTime() - start, 0.5, 0.02) << "it gave up at the time-out";
    }
}

TEST(Actionability, AStillReadyObjectTakesTwoFramesAndIsFoundAgainEachFrame) {
    PopupScene scene;
    // Taken after the scene's own first step, so the difference counts the frames of the wait
    // alone.
    const auto frameBefore = Time::FrameCount();
    ASSERT_TRUE(scene.Wait(10.0).Ready());
    EXPECT_EQ(Time::FrameCount() - frameBefore, ActionabilityProbe::kStillFrames);

    // The button appears while the driver waits (a view being rebuilt): it is looked up each frame.
    scene.button.SetName("old");
    int frames = 0;
    const Actionability result = scene.driver.WaitUntilActionable(
        [&] {
            // Counts the lookups and gives the button its name back on the third, just before
            // searching, so the first two find nothing and the third succeeds.
            if (++frames == 3) scene.button.SetName("buttonOk");
            return FindByPath("Popup/buttonOk");
        },
        10.0);
    EXPECT_TRUE(result.Ready()) << Describe(result);
    // The third lookup is the first to see the button, and kStillFrames more must follow before it
    // counts as still. A driver that kept the first answer would not reach this count.
    EXPECT_EQ(frames, 3 + ActionabilityProbe::kStillFrames);
}

}  // namespace
}  // namespace engine::automation

/*
 * Checks which object a screen point hits and which handlers then receive clicks, drags and the
 * back key. Some tests query UiRaycaster directly through HitName, while others send input through
 * the host and count what reaches the subscribed callbacks or the DragRecorder. Overlapping images
 * are the main tool: creation order, sorting order, masks and groups decide which one is on top.
 * Callbacks keep coming only while their Subscription is alive, so the tests hold on to them until
 * the counts have been read.
 */
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/UiRaycaster.h"
#include "tests/engine/ui/UiTestSupport.h"
#include "tests/support/TestHost.h"

namespace engine {
namespace {

using testing::PlaceAt;
using testing::Stretch;
using testing::TestHost;

// The position is measured from the parent's bottom-left corner, so a child at (0, 0) of a panel
// at (100, 100) covers the canvas from (100, 100) on.
Image& AddImage(GameObject& parent, std::string name, Vector2 bottomLeft, Vector2 size) {
    GameObject& node = parent.CreateChild(std::move(name));
    PlaceAt(node, bottomLeft, size);
    return node.AddComponent<Image>();
}

// Click counts per button, with the subscriptions that feed them.
struct Clicks {
    // Dropping a subscription ends its callback. The tests declare their counters before this
    // object, so the callbacks go away before the integers they write to.
    std::vector<Subscription> subscriptions;
};

Button& AddButton(GameObject& parent, std::string name, Vector2 bottomLeft, Vector2 size, int& clicks,
                  Clicks& keep) {
    // The image is what the pointer hits; the button on the same object then handles the click.
    Image& image = AddImage(parent, std::move(name), bottomLeft, size);
    Button& button = image.Owner().AddComponent<Button>();
    // The lambda refers to the caller's integer, not to a copy, so it stays valid after this
    // function returns.
    keep.subscriptions.push_back(button.OnClick().Subscribe([&clicks] { ++clicks; }));
    return button;
}

std::string HitName(Vector2 point) {
    auto hit = UiRaycaster::Raycast(point);
    // A miss and a hit whose object is gone both give an empty name, so a check against a real
    // name fails without touching a null pointer.
    if (!hit) return "";
    GameObject* object = hit->object.Get();
    return object != nullptr ? object->Name() : "";
}

TEST(Raycast, TheTopmostRaycastTargetWinsByCanvasOrderThenHierarchy) {
    TestHost host;
    // The high-order canvas is created first: sorting order, not creation, decides.
    GameObject& top = host.CreateCanvas("Top", 3).Owner();
    GameObject& back = host.CreateCanvas("Back", 0).Owner();
    AddImage(back, "background", {0, 0}, {720, 1280});
    Image& panel = AddImage(back, "panel", {100, 100}, {400, 400});
    AddImage(panel.Owner(), "panelChild", {0, 0}, {100, 100});  // a child draws over its parent
    AddImage(back, "laterSibling", {350, 350}, {100, 100});     // over the panel, drawn after it
    AddImage(top, "toast", {300, 300}, {20, 20});
    Image& hidden = AddImage(top, "notATarget", {0, 1000}, {720, 280});
    // It lies above the background in a higher canvas, so the hit at (10, 1100) would find it if
    // it were still a target.
    hidden.SetRaycastTarget(false);

    EXPECT_EQ(HitName({10, 10}), "background");
    EXPECT_EQ(HitName({150, 150}), "panelChild");
    EXPECT_EQ(HitName({250, 250}), "panel");
    // The point lies in both the panel, which spans 100 to 500, and the later sibling, which spans
    // 350 to 450.
    EXPECT_EQ(HitName({400, 400}), "laterSibling");
    EXPECT_EQ(HitName({310, 310}), "toast");
    EXPECT_EQ(HitName({10, 1100}), "background");  // raycastTarget off lets it through

    auto all = UiRaycaster::RaycastAll({310, 310});
    // Only three targets contain (310, 310): panelChild ends at 200 and laterSibling starts at
    // 350. The list runs from topmost to bottommost.
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].object.Get()->Name(), "toast");
    EXPECT_EQ(all[1].object.Get()->Name(), "panel");
    EXPECT_EQ(all[2].object.Get()->Name(), "background");
}

TEST(Raycast, ACanvasWithoutAGraphicRaycasterAndInactiveObjectsAreNotHit) {
    TestHost host;
    GameObject& back = host.CreateCanvas("Back", 0).Owner();
    AddImage(back, "background", {0, 0}, {720, 1280});
    // Made by hand rather than with host.CreateCanvas, so it gets no GraphicRaycaster. It sorts
    // above the other canvas and covers it, so it would win if it took part.
    GameObject& decor = GameObject::Create("Decor");
    decor.AddComponent<Canvas>().SetSortingOrder(5);
    AddImage(decor, "decoration", {0, 0}, {720, 1280});
    // Drawn after the background and covering the tested point, so only being inactive keeps it
    // from being hit.
    Image& off = AddImage(back, "inactive", {0, 0}, {100, 100});
    off.Owner().SetActive(false);
    EXPECT_EQ(HitName({50, 50}), "background");
}

TEST(Raycast, ACanvasGroupThatBlocksStopsClicksAndOneThatDoesNotLetsThemThrough) {
    for (bool blocks : {true, false}) {
        SCOPED_TRACE(blocks ? "blocking group" : "pass-through group");
        TestHost host;
        GameObject& canvas = host.CreateCanvas("Canvas").Owner();
        int clicks = 0;
        Clicks keep;
        AddButton(canvas, "button", {200, 200}, {200, 100}, clicks, keep);
        // As a later sibling stretched over the whole canvas, the overlay lies above the button.
        GameObject& overlay = canvas.CreateChild("overlay");
        Stretch(overlay);
        overlay.AddComponent<CanvasGroup>().SetBlocksRaycasts(blocks);
        Image& cover = overlay.AddComponent<Image>();
        cover.SetColor(Color::Clear());  // invisible, yet a target
        // The click goes to the button's place on screen and is not delivered to the button
        // directly, so the overlay can catch it.
        host.Click("Canvas/button");
        EXPECT_EQ(clicks, blocks ? 0 : 1);
    }
}

TEST(Raycast, ADisabledButtonGetsNoClickAndDoesNotClickThrough) {
    TestHost host;
    GameObject& canvas = host.CreateCanvas("Canvas").Owner();
    int below = 0, plain = 0, grouped = 0, switchedOff = 0;
    Clicks keep;
    // Added first and as large as the canvas, it lies under the other buttons and would count any
    // click that fell through them.
    AddButton(canvas, "below", {0, 0}, {720, 1280}, below, keep);
    Button& button = AddButton(canvas, "plain", {100, 100}, {100, 100}, plain, keep);
    GameObject& group = canvas.CreateChild("group");
    Stretch(group);
    // The button in this group stays interactable itself; the group alone must stop it.
    group.AddComponent<CanvasGroup>().SetInteractable(false);
    AddButton(group, "grouped", {300, 100}, {100, 100}, grouped, keep);
    Button& disabled = AddButton(canvas, "switchedOff", {500, 100}, {100, 100}, switchedOff, keep);

    // Shows that the button works before it is switched off, so the unchanged count of 1 later on
    // means something.
    host.Click("Canvas/plain");
    EXPECT_EQ(plain, 1);
    button.SetInteractable(false);
    host.Click("Canvas/plain");
    host.Click("Canvas/group/grouped");
    // Switches off the component itself, a third way besides the button's own flag and the
    // group's.
    disabled.SetEnabled(false);
    host.Click("Canvas/switchedOff");
    EXPECT_EQ(plain, 1);
    EXPECT_EQ(grouped, 0);
    EXPECT_EQ(switchedOff, 0);
    EXPECT_EQ(below, 0);  // each still catches the pointer: nothing clicks the button underneath
}

TEST(Raycast, AClickNeedsDownAndUpOnTheSameTarget) {
    TestHost host;
    GameObject& canvas = host.CreateCanvas("Canvas").Owner();
    int left = 0, right = 0;
    Clicks keep;
    AddButton(canvas, "left", {0, 0}, {300, 300}, left, keep);
    AddButton(canvas, "right", {400, 0}, {300, 300}, right, keep);
    TestHost::Push(PointerEvent{PointerEvent::Kind::Down, {100, 100}, 0, true});
    TestHost::Push(PointerEvent{PointerEvent::Kind::Up, {500, 100}, 0, false});
    // Press and release are handled in the same step, but the press hits the left button and the
    // release, at x = 500, the right one, which starts at 400.
    host.Step();
    EXPECT_EQ(left + right, 0);
    // A full click afterwards shows that the unfinished press leaves nothing behind that blocks
    // the next one.
    host.ClickAt({500, 100});
    EXPECT_EQ(right, 1);
}

TEST(Raycast, RectMask2DClipsRaycastsToTheMasksRectangle) {
    TestHost host;
    GameObject& canvas = host.CreateCanvas("Canvas").Owner();
    Image& background = AddImage(canvas, "background", {0, 0}, {720, 1280});
    GameObject& viewport = canvas.CreateChild("viewport");
    PlaceAt(viewport, {100, 100}, {200, 200});
    viewport.AddComponent<RectMask2D>();
    AddImage(viewport, "wide", {0, 0}, {600, 200});  // reaches far past the mask's right edge
    (void)background;
    EXPECT_EQ(HitName({150, 150}), "wide");
    // The image itself would reach x = 700, but the mask ends at 100 + 200 = 300, so the point
    // falls through to the background.
    EXPECT_EQ(HitName({500, 150}), "background");
}

// Records drags the way a scratch surface reads them: positions in its own rectangle.
class DragRecorder : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
public:
    std::vector<Vector2> points;
    int begins = 0, ends = 0;
    void OnBeginDrag(PointerEventData& data) override {
        ++begins;
        points.push_back(data.localPosition);
    }
    void OnDrag(PointerEventData& data) override { points.push_back(data.localPosition); }
    void OnEndDrag(PointerEventData& data) override {
        ++ends;
        points.push_back(data.localPosition);
    }
};

TEST(Raycast, ADragReportsPositionsInTheTargetsLocalCoordinates) {
    TestHost host({1080, 1920});  // canvas scale 1.5: screen pixels and local units differ
    GameObject& canvas = host.CreateCanvas("Canvas").Owner();
    Image& surface = AddImage(canvas, "surface", {60, 200}, {600, 400});
    auto& recorder = surface.Owner().AddComponent<DragRecorder>();
    AddImage(surface.Owner(), "label", {0, 0}, {600, 50});  // a child without drag handlers bubbles up

    // The start is (0.1 * 600, 0.05 * 400) = (60, 20), which lies on the label, 50 high, so the
    // drag has to bubble up to the surface. The end is (0.9 * 600, 0.5 * 400) = (540, 200).
    host.DragAcross(surface.Owner(), {0.1f, 0.05f}, {0.9f, 0.5f}, 4);
    EXPECT_EQ(recorder.begins, 1);
    EXPECT_EQ(recorder.ends, 1);
    // At least one begin, one drag and one end; this also makes the calls to back() valid.
    ASSERT_GE(recorder.points.size(), 3u);
    // The surface's pivot is its bottom-left corner, so local units run 0..600 × 0..400.
    EXPECT_NEAR(recorder.points.back().x, 540.0f, 0.01f);
    EXPECT_NEAR(recorder.points.back().y, 200.0f, 0.01f);
    for (Vector2 p : recorder.points) {
        // The tolerance allows for rounding when positions pass through the 1.5 scale.
        EXPECT_GE(p.x, 60.0f - 0.01f);
        EXPECT_LE(p.x, 540.0f + 0.01f);
    }
}

TEST(Raycast, TheBackKeyIsRaisedOncePerPressWhileSubscribed) {
    TestHost host;
    // Declared outside the block so that it outlives the subscription and can be read after it
    // ends.
    int backs = 0;
    {
        Subscription subscription = host.events.OnBackKey([&] { ++backs; });
        TestHost::Push(KeyEvent{KeyEvent::Key::Back, true});
        TestHost::Push(KeyEvent{KeyEvent::Key::Back, true});  // key repeat while held
        host.Step();
        EXPECT_TRUE(host.events.IsBackKeyHeld());
        TestHost::Push(KeyEvent{KeyEvent::Key::Back, false});
        host.Step();
        EXPECT_FALSE(host.events.IsBackKeyHeld());
        // A new press after the release counts again, which makes two.
        host.PressKey(KeyEvent::Key::Back);
    }
    // The subscription ended with the block above, so this press must leave the count at 2.
    host.PressKey(KeyEvent::Key::Back);
    EXPECT_EQ(backs, 2);
}

}  // namespace
}  // namespace engine

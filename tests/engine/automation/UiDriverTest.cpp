/*
 * Checks how the automation driver finds objects and how it acts on them. The lookup tests build
 * small object trees and compare what FindByPath returns, including the order among siblings and
 * roots and the treatment of inactive and destroyed objects. The action test puts a button and an
 * input field on a canvas and gives the driver a callback that counts and steps frames, so it can
 * check both the effect of an action and the frames it took.
 */
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "engine/automation/UiDriver.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiTestSupport.h"
#include "tests/support/TestHost.h"

namespace engine::automation {
namespace {

using testing::PlaceAt;
using testing::Stretch;
using testing::TestHost;

// Names the object by its chain of names from the root, for readable failures.
std::string FullName(const GameObject* object) {
    // Gives "not found" a text of its own, so the tables can expect it like any other result.
    if (object == nullptr) return "(none)";
    std::string name = object->Name();
    // Climbs to the root and puts each parent in front: "button" becomes "Panel/button", then
    // "Frame/Panel/button", then "Popup/Frame/Panel/button".
    for (const GameObject* up = object->Parent(); up != nullptr; up = up->Parent())
        name = up->Name() + "/" + name;
    return name;
}

TEST(UiDriver, APathNamesTheObjectAndSomeOfItsAncestorsInOrderWithGapsAllowed) {
    TestHost host;
    // Popup/Frame/Panel/button, Popup/Frame/Text, Other/button.
    GameObject& popup = GameObject::Create("Popup");
    GameObject& frame = popup.CreateChild("Frame");
    frame.CreateChild("Panel").CreateChild("button");
    frame.CreateChild("Text");
    GameObject::Create("Other").CreateChild("button");

    // The last name in a path is the object itself and the names before it are ancestors.
    // "Popup/button" therefore skips Frame and Panel, while "Panel/Text" fails because Text hangs
    // under Frame beside Panel. Popup is created before Other, which is why a bare "button" gives
    // the one under Popup.
    const struct {
        const char* path;
        const char* found;
    } cases[] = {
        {"button", "Popup/Frame/Panel/button"},  // the first in hierarchy order
        {"Popup/button", "Popup/Frame/Panel/button"},
        {"Popup/Panel/button", "Popup/Frame/Panel/button"},
        {"Popup/Frame/Panel/button", "Popup/Frame/Panel/button"},
        {"Other/button", "Other/button"},
        {"Popup", "Popup"},
        {"Frame/Text", "Popup/Frame/Text"},
        {"/Popup//button/", "Popup/Frame/Panel/button"},  // empty names are no names
        {"Panel/Popup/button", "(none)"},                 // ancestors out of order
        {"Panel/Text", "(none)"},                         // not an ancestor
        {"Other/Panel/button", "(none)"},
        {"Popup/Panel", "Popup/Frame/Panel"},
        {"Popup/Frame/Panel/button/Popup", "(none)"},
        {"", "(none)"},
        {"Missing", "(none)"},
    };
    for (const auto& row : cases) EXPECT_EQ(FullName(FindByPath(row.path)), row.found) << row.path;
}

TEST(UiDriver, SeveralMatchesGiveTheFirstInDepthFirstOrderAcrossRoots) {
    TestHost host;
    GameObject& first = GameObject::Create("A");
    first.CreateChild("x").CreateChild("y").CreateChild("target").CreateChild("deep");
    first.CreateChild("target").CreateChild("shallow");  // nearer the root but later in depth-first order
    GameObject::Create("B").CreateChild("target").CreateChild("other");

    EXPECT_EQ(FullName(FindByPath("target")), "A/x/y/target");
    // The first "target" in the tree has no "shallow" below it, so the search must not settle on
    // that one and give up.
    EXPECT_EQ(FullName(FindByPath("A/target/shallow")), "A/target/shallow");
    EXPECT_EQ(FullName(FindByPath("B/target")), "B/target");

    // Sibling order is hierarchy order: moving the later child first changes the answer.
    first.Child(1).SetAsFirstSibling();
    // The second child of A now comes before x, so depth-first order reaches its direct "target"
    // ahead of the one under x/y.
    EXPECT_EQ(FullName(FindByPath("target")), "A/target");
}

TEST(UiDriver, InactiveObjectsAreFoundButAreNotActive) {
    TestHost host;
    GameObject& root = GameObject::Create("Root");
    GameObject& hidden = root.CreateChild("hidden");
    GameObject& inside = hidden.CreateChild("inside");
    GameObject& shown = root.CreateChild("shown");
    GameObject& doomed = root.CreateChild("doomed");
    hidden.SetActive(false);

    // The path leaves out "hidden", so the search has to pass through an inactive object to reach
    // this one.
    EXPECT_EQ(FindByPath("Root/inside"), &inside);
    EXPECT_FALSE(IsActive(&hidden));
    EXPECT_FALSE(IsActive(&inside)) << "active itself, under an inactive parent";
    EXPECT_TRUE(IsActive(&shown));
    EXPECT_FALSE(IsActive(nullptr));

    // Destroy only marks the object, so the reference may still be used on the next line. The step
    // then removes it, and from there on the test asks by path instead of touching the reference.
    Destroy(&doomed);
    EXPECT_FALSE(IsActive(&doomed)) << "marked for destruction counts as gone";
    host.Step();
    EXPECT_EQ(FindByPath("Root/doomed"), nullptr);
}

TEST(UiDriver, ActionsAreRealPointerAndKeyEventsThroughTheEventSystem) {
    TestHost host;
    GameObject& canvas = host.CreateCanvas("Canvas").Owner();
    GameObject& buttonNode = canvas.CreateChild("button");
    PlaceAt(buttonNode, {100, 100}, {200, 100});
    // The Image gives the pointer something to hit; the press reaches the button through it.
    buttonNode.AddComponent<Image>();
    int clicks = 0;
    auto subscription = buttonNode.AddComponent<Button>().OnClick().Subscribe([&] { ++clicks; });

    GameObject& fieldNode = canvas.CreateChild("field");
    PlaceAt(fieldNode, {100, 600}, {400, 60});
    fieldNode.AddComponent<Image>();
    GameObject& textNode = fieldNode.CreateChild("Text");
    Stretch(textNode);
    auto& field = fieldNode.AddComponent<InputField>();
    field.SetTextComponent(&textNode.AddComponent<Text>());
    // In UTF-8 this text has five characters in six bytes, so ReplaceText has to clear a text
    // whose two counts differ.
    field.SetText("héllo");
    host.Step();

    int frames = 0;
    UiDriver driver(
        [&] {
            // Counts the frames the driver asks for; the direct host.Step() calls in this test are
            // not included.
            ++frames;
            host.Step();
            return true;
        },
        host.layout, host.renderer.get());
    driver.Click(*FindByPath("button"));
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(frames, 1);

    // A blocker over the button takes the press: the driver does not call the button directly.
    GameObject& blocker = canvas.CreateChild("blocker");
    // The blocker is the last child and fills the canvas, so it lies over the button and the field
    // alike.
    Stretch(blocker);
    blocker.AddComponent<Image>();
    host.Step();
    driver.Click(buttonNode);
    EXPECT_EQ(clicks, 1);
    // Left active, the blocker would also take the press meant for the input field below.
    blocker.SetActive(false);

    driver.ReplaceText(fieldNode, "new");
    EXPECT_EQ(field.GetText(), "new");
    EXPECT_EQ(ReadText(fieldNode), "new") << "read from the Text below the object";
    // Type adds to what is there, where ReplaceText clears it first: "new" and "er" give "newer".
    driver.Type(fieldNode, "er");
    EXPECT_EQ(field.GetText(), "newer");

    // The earlier actions also counted frames, so the counter starts again for the drag.
    frames = 0;
    driver.DragAcross(buttonNode, {0, 0}, {1, 1}, 4);
    EXPECT_EQ(frames, 6) << "a press, four moves and a release, a frame each";
    // Takes away the renderer the driver was built with, to show that both picture calls then
    // report failure through their return values.
    driver.SetRenderer(nullptr);
    EXPECT_EQ(driver.Capture(), nullptr);
    EXPECT_FALSE(driver.Screenshot(::testing::TempDir() + "/none.png")) << "no renderer, no screenshot";
}

}  // namespace
}  // namespace engine::automation

/*
 * Checks the tree of objects: moving them between parents, ordering siblings, finding them by path
 * and passing the inactive state down. A move keeps the object itself, so references and handles
 * taken at creation go on working after it. Paths join names with slashes and start at a scene
 * root for GameObject::Find, or below the given object for FindChild. The last test covers
 * RectTransform, which reports its own changes as well as moves in the tree.
 */
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "tests/engine/scene/SceneHost.h"
#include "tests/support/LogCapture.h"

namespace engine {
namespace {

using testing::Journal;
using testing::Recorder;
using testing::SceneHost;

// Lists the names in sibling order, so one comparison checks both which children there are and how
// they are ordered.
std::vector<std::string> ChildNames(const GameObject& parent) {
    std::vector<std::string> names;
    for (std::size_t i = 0; i < parent.ChildCount(); ++i) names.push_back(parent.Child(i).Name());
    return names;
}

TEST(Hierarchy, SetParentMovesTheOnlyOwnerAndPathsFollow) {
    SceneHost host;
    GameObject& a = GameObject::Create("A");
    GameObject& b = GameObject::Create("B");
    GameObject& c = a.CreateChild("c");
    c.CreateChild("d");
    Handle<GameObject> handle = c;

    c.SetParent(&b);
    EXPECT_EQ(a.ChildCount(), 0u);
    EXPECT_EQ(ChildNames(b), std::vector<std::string>{"c"});
    // The grandchild came along with c, so its path now starts at B.
    EXPECT_EQ(GameObject::Find("B/c/d"), c.FindChild("d"));
    EXPECT_EQ(GameObject::Find("A/c"), nullptr);
    EXPECT_EQ(handle.Get(), &c) << "moving keeps the object and its handle";

    // A null parent makes c a root of the scene it is already in; it does not take it out of the
    // scene.
    c.SetParent(nullptr);
    EXPECT_EQ(c.Parent(), nullptr);
    EXPECT_EQ(&c.GetScene(), &b.GetScene());
    EXPECT_EQ(GameObject::Find("c/d")->Name(), "d");
}

TEST(Hierarchy, MovingAnObjectUnderItselfOrItsDescendantIsRefusedWithAnError) {
    SceneHost host;
    testing::LogCapture log;
    GameObject& a = GameObject::Create("A");
    GameObject& c = a.CreateChild("c");
    // Either move would close a loop that no root leads to. Each call logs one error, hence the
    // count of 2, and the tree stays as it was.
    a.SetParent(&c);
    a.SetParent(&a);
    EXPECT_EQ(log.Count(LogType::Error, "SetParent"), 2);
    EXPECT_EQ(a.Parent(), nullptr);
    EXPECT_EQ(c.Parent(), &a);
}

TEST(Hierarchy, SiblingIndexMovesFirstLastAndClampsOutOfRange) {
    SceneHost host;
    GameObject& parent = GameObject::Create("P");
    GameObject& x = parent.CreateChild("x");
    parent.CreateChild("y");
    GameObject& z = parent.CreateChild("z");
    z.SetAsFirstSibling();
    EXPECT_EQ(ChildNames(parent), (std::vector<std::string>{"z", "x", "y"}));
    x.SetAsLastSibling();
    EXPECT_EQ(ChildNames(parent), (std::vector<std::string>{"z", "y", "x"}));
    EXPECT_EQ(x.GetSiblingIndex(), 2);
    // Among three children 99 acts as the last index, 2, and -5 below acts as 0.
    z.SetSiblingIndex(99);
    EXPECT_EQ(ChildNames(parent), (std::vector<std::string>{"y", "x", "z"}));
    z.SetSiblingIndex(-5);
    EXPECT_EQ(ChildNames(parent), (std::vector<std::string>{"z", "y", "x"}));
    GameObject& root2 = GameObject::Create("Q");
    root2.SetAsFirstSibling();
    EXPECT_EQ(root2.GetSiblingIndex(), 0) << "roots of a scene are siblings too";
}

TEST(Hierarchy, FindChildSeesInactiveDescendantsAndRejectsMalformedPaths) {
    SceneHost host;
    GameObject& root = GameObject::Create("UITipsPopup");
    GameObject& button = root.CreateChild("main").CreateChild("actionButton");
    root.SetActive(false);
    EXPECT_EQ(root.FindChild("main/actionButton"), &button);
    EXPECT_EQ(GameObject::Find("UITipsPopup/main/actionButton"), nullptr) << "inactive, not asked for";
    EXPECT_EQ(GameObject::Find("UITipsPopup/main/actionButton", InactiveObjects::Include), &button);
    // An empty name at the start, middle or end makes the path fail and is not skipped:
    // "main//actionButton" is not read as "main/actionButton".
    for (const char* bad : {"", "/main", "main/", "main//actionButton", "missing"}) {
        EXPECT_EQ(root.FindChild(bad), nullptr) << bad;
    }
}

TEST(Hierarchy, ReparentingUnderAnInactiveParentDisablesAndSearchesSkipIt) {
    Journal journal;
    SceneHost host;
    GameObject& hidden = GameObject::Create("hidden");
    hidden.SetActive(false);
    GameObject& moved = GameObject::Create("moved");
    Recorder& recorder = moved.AddComponent<Recorder>(journal, "m");
    // Drops whatever adding the component recorded, so the journal below shows the move alone.
    journal.entries.clear();

    moved.SetParent(&hidden);
    EXPECT_FALSE(moved.ActiveInHierarchy());
    // The object's own flag stays set; only the state combined with its parents has changed, and
    // that is enough to disable the component.
    EXPECT_TRUE(moved.ActiveSelf());
    EXPECT_EQ(journal.Take(), std::vector<std::string>{"m.OnDisable"});
    EXPECT_EQ(hidden.GetComponentInChildren<Recorder>(), nullptr);
    EXPECT_EQ(hidden.GetComponentInChildren<Recorder>(InactiveObjects::Include), &recorder);
    // The upward search starts at the object itself and, unlike the default search in children,
    // finds a component on an inactive object.
    EXPECT_EQ(moved.GetComponentInParent<Recorder>(), &recorder);
}

TEST(RectTransform, AChangeMarksDirtyAndCallsBackButAnUnchangedWriteDoesNot) {
    SceneHost host;
    GameObject& object = GameObject::Create("rect");
    GameObject& other = GameObject::Create("other");
    RectTransform& rect = object.Transform();
    int calls = 0;
    rect.SetChangedCallback([&] { ++calls; });
    rect.ClearDirty();

    // Writes back the value just read, and the next line the rotation it already has. Setters
    // compare before they report, so neither counts as a change.
    rect.SetSizeDelta(rect.SizeDelta());
    rect.SetLocalRotationZ(0.0f);
    EXPECT_FALSE(rect.IsDirty());
    EXPECT_EQ(calls, 0);

    rect.SetAnchoredPosition({10.0f, -4.0f});
    EXPECT_TRUE(rect.IsDirty());
    EXPECT_EQ(calls, 1);
    // Cleared again so that the dirty flag checked next can only come from SetParent.
    rect.ClearDirty();
    object.SetParent(&other);
    EXPECT_TRUE(rect.IsDirty()) << "a move in the hierarchy changes the layout too";
    EXPECT_EQ(calls, 2);
}

}  // namespace
}  // namespace engine

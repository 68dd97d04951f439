/*
 * Destroys objects while a frame is running and compares the callbacks written to a journal with
 * the exact expected order. Tree builds one small hierarchy, a first Step gets the start-up
 * callbacks out of the way, and a hook on A's recorder then acts at a known point of the frame.
 * Results are checked through handles, since the objects themselves may be gone.
 */
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "engine/scene/Destroy.h"
#include "tests/engine/scene/SceneHost.h"

namespace engine {
namespace {

using testing::Journal;
using testing::Recorder;
using testing::SceneHost;
using Entries = std::vector<std::string>;

// P (p) with children A (a) and B (b), then a later root R (r). Update order is p, a, b, r, so when A
// acts, P has run and B and R have not.
struct Tree {
    Journal& journal;
    Handle<GameObject> p, a, b, r;
    Handle<Recorder> ar;

    explicit Tree(Journal& log) : journal(log) {
        GameObject& parent = GameObject::Create("P");
        GameObject& first = parent.CreateChild("A");
        GameObject& second = parent.CreateChild("B");
        GameObject& later = GameObject::Create("R");
        p = parent, a = first, b = second, r = later;
        parent.AddComponent<Recorder>(journal, "p");
        ar = first.AddComponent<Recorder>(journal, "a");
        second.AddComponent<Recorder>(journal, "b");
        later.AddComponent<Recorder>(journal, "r");
    }
};

struct Victim {
    const char* name;
    // A pointer to member, because the table is written before any Tree exists; each run applies
    // it to its own tree.
    Handle<GameObject> Tree::*object;
    Entries frame;  // everything the frame in which A destroys the victim records
};

TEST(DestroyDuringUpdate,
     DestroyingItselfASiblingTheParentOrALaterObjectTakesEffectAtFrameEndWithNoFurtherUpdate) {
    // An Update still to come is dropped: when A destroys B, b.Update is missing but r.Update
    // still runs. For a whole subtree OnDisable goes parent first, and OnDestroy runs in the
    // reverse order, so a parent outlasts its children.
    const Victim victims[] = {
        {"itself", &Tree::a, {"p.Update", "a.Update", "b.Update", "r.Update", "a.OnDisable", "a.OnDestroy"}},
        {"a sibling not yet updated",
         &Tree::b,
         {"p.Update", "a.Update", "r.Update", "b.OnDisable", "b.OnDestroy"}},
        {"its parent, with the sibling not yet updated",
         &Tree::p,
         {"p.Update", "a.Update", "r.Update", "p.OnDisable", "a.OnDisable", "b.OnDisable", "b.OnDestroy",
          "a.OnDestroy", "p.OnDestroy"}},
        {"a later root not yet updated",
         &Tree::r,
         {"p.Update", "a.Update", "b.Update", "r.OnDisable", "r.OnDestroy"}},
    };
    for (const auto& victim : victims) {
        SCOPED_TRACE(victim.name);
        Journal journal;  // outlives the world, whose teardown still records
        SceneHost host;
        Tree tree(journal);
        host.Step();
        Handle<GameObject> target = tree.*victim.object;
        bool aliveAfterDestroy = false;
        tree.ar.Get()->onUpdate = [&](Recorder&) {
            Destroy(target.Get());
            Destroy(target.Get());  // twice is harmless
            aliveAfterDestroy = target.IsAlive();
        };
        // Drops what the first Step recorded, so the comparison covers exactly one frame.
        tree.journal.entries.clear();
        host.Step();

        EXPECT_TRUE(aliveAfterDestroy) << "Destroy only marks; the object lives until the Destroy phase";
        EXPECT_EQ(tree.journal.Take(), victim.frame);
        EXPECT_FALSE(target.IsAlive());
        host.Step();
        for (const auto& entry : tree.journal.Take()) EXPECT_TRUE(entry.ends_with(".Update")) << entry;
    }
}

TEST(DestroyDuringUpdate, AnObjectMarkedInsideOnDestroyGoesInTheSameFrame) {
    Journal journal;
    SceneHost host;
    Tree tree(journal);
    host.Step();
    // This hook runs when the Destroy phase is already under way, so R is marked late and must
    // still be picked up by the same phase.
    tree.ar.Get()->onDestroy = [&](Recorder&) { Destroy(tree.r.Get()); };
    Destroy(tree.a.Get());
    host.Step();
    EXPECT_FALSE(tree.a.IsAlive());
    EXPECT_FALSE(tree.r.IsAlive());
    EXPECT_TRUE(tree.p.IsAlive());
    // Only B is left, so the destroyed child was also taken off its parent's list.
    EXPECT_EQ(tree.p.Get()->ChildCount(), 1u);
}

}  // namespace
}  // namespace engine

/*
 * Runs a table of scene scenarios and compares the component callbacks of each step with an exact,
 * ordered list. A case gets its own Fixture; setUp builds the objects and leaves handles to them
 * in the fixture, where later steps find them. Recorder components write their callbacks to the
 * fixture's journal. The test empties that journal after setUp and again after each step, so an
 * expected list holds only what happened since the step before it.
 */
#include <functional>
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

struct Fixture {
    Journal journal;  // outlives the world, whose teardown still records
    SceneHost host;
    Handle<GameObject> parent;
    Handle<GameObject> child;
    Handle<Recorder> a;
    Handle<Recorder> b;

    // The handle is dereferenced without a check, so setUp must have filled it and the object must
    // still be alive.
    GameObject& Parent() { return *parent.Get(); }
    GameObject& Child() { return *child.Get(); }
    // The recorder keeps a reference to this fixture's journal, so the fixture has to stay where
    // it is while the component lives.
    Recorder& AddTo(GameObject& object, const std::string& tag) {
        return object.AddComponent<Recorder>(journal, tag);
    }
};

// The expected list is complete: an empty one asserts that the step causes no callback at all.
struct Step {
    std::string what;
    std::function<void(Fixture&)> act;
    Entries expected;
};

struct Case {
    std::string name;
    std::function<void(Fixture&)> setUp;
    std::vector<Step> steps;
};

// Gives the one-frame step the signature of Step::act, so that table rows can name it directly.
void Frame(Fixture& f) {
    f.host.Step();
}

std::vector<Case> Cases() {
    return {
        {"a component added to an active object",
         [](Fixture& f) { f.parent = GameObject::Create("P"); },
         {{"add", [](Fixture& f) { f.a = f.AddTo(f.Parent(), "a"); }, {"a.Awake", "a.OnEnable"}},
          {"frame", Frame, {"a.Start", "a.Update"}},
          {"frame", Frame, {"a.Update"}},
          {"deactivate", [](Fixture& f) { f.Parent().SetActive(false); }, {"a.OnDisable"}},
          {"frame", Frame, {}},
          {"activate", [](Fixture& f) { f.Parent().SetActive(true); }, {"a.OnEnable"}},
          {"frame", Frame, {"a.Update"}},
          {"destroy", [](Fixture& f) { Destroy(f.parent.Get()); }, {}},
          {"frame", Frame, {"a.OnDisable", "a.OnDestroy"}}}},
        {"a component added to an inactive object waits for its activation",
         [](Fixture& f) {
             // The object is made inactive before the recorder is added; otherwise Awake and
             // OnEnable would already run in the "add" step.
             f.parent = GameObject::Create("P");
             f.Parent().SetActive(false);
         },
         {{"add", [](Fixture& f) { f.a = f.AddTo(f.Parent(), "a"); }, {}},
          {"frame", Frame, {}},
          {"activate", [](Fixture& f) { f.Parent().SetActive(true); }, {"a.Awake", "a.OnEnable"}},
          {"frame", Frame, {"a.Start", "a.Update"}}}},
        {"an inactive parent holds back its child; parent first both ways",
         [](Fixture& f) {
             f.parent = GameObject::Create("P");
             f.Parent().SetActive(false);
             // The child is active itself and is held back only by its parent, so activating the
             // parent alone must wake both recorders.
             f.child = f.Parent().CreateChild("C");
             f.a = f.AddTo(f.Parent(), "a");
             f.b = f.AddTo(f.Child(), "b");
         },
         {{"activate",
           [](Fixture& f) { f.Parent().SetActive(true); },
           {"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable"}},
          {"deactivate", [](Fixture& f) { f.Parent().SetActive(false); }, {"a.OnDisable", "b.OnDisable"}}}},
        {"a component disabled in Awake is neither enabled nor started until enabled",
         [](Fixture& f) {
             f.parent = GameObject::Create("P");
             f.Parent().SetActive(false);
             // Adding to an inactive object delays Awake, which leaves time to set the hook below.
             auto& a = f.AddTo(f.Parent(), "a");
             f.a = a;
             // Runs inside Awake, so the activation yields "a.Awake" alone. Enabling later brings
             // OnEnable without a second Awake, and Start follows in the next frame.
             a.onAwake = [](Recorder& self) { self.SetEnabled(false); };
         },
         {{"activate", [](Fixture& f) { f.Parent().SetActive(true); }, {"a.Awake"}},
          {"frame", Frame, {}},
          {"enable", [](Fixture& f) { f.a.Get()->SetEnabled(true); }, {"a.OnEnable"}},
          {"frame", Frame, {"a.Start", "a.Update"}}}},
        {"destroying a parent disables parent first and destroys children first",
         [](Fixture& f) {
             f.parent = GameObject::Create("P");
             f.child = f.Parent().CreateChild("C");
             f.a = f.AddTo(f.Parent(), "a");
             f.b = f.AddTo(f.Child(), "b");
             // Uses up Start and the first Update before the steps begin. In the frame after
             // Destroy neither recorder gets another Update, only the teardown callbacks.
             f.host.Step();
         },
         {{"destroy", [](Fixture& f) { Destroy(f.parent.Get()); }, {}},
          {"frame", Frame, {"a.OnDisable", "b.OnDisable", "b.OnDestroy", "a.OnDestroy"}}}},
        {"a component that was never active gets no OnDestroy",
         [](Fixture& f) {
             f.parent = GameObject::Create("P");
             f.Parent().SetActive(false);
             f.a = f.AddTo(f.Parent(), "a");
         },
         {{"destroy and frame",
           [](Fixture& f) {
               // Destroy only marks the object and the frame carries it out, so both sit in one
               // step and a single empty list covers them.
               Destroy(f.parent.Get());
               f.host.Step();
           },
           {}}}},
        {"destroying one component leaves its sibling running",
         [](Fixture& f) {
             f.parent = GameObject::Create("P");
             f.a = f.AddTo(f.Parent(), "a");
             f.b = f.AddTo(f.Parent(), "b");
             // Both recorders are running from here on. After a is destroyed, the next frame still
             // updates b first, skips a's Update and then tears a down.
             f.host.Step();
         },
         {{"destroy a", [](Fixture& f) { Destroy(f.a.Get()); }, {}},
          {"frame", Frame, {"b.Update", "a.OnDisable", "a.OnDestroy"}},
          {"frame", Frame, {"b.Update"}}}},
        {"a component added during Update starts in the next frame",
         [](Fixture& f) {
             f.parent = GameObject::Create("P");
             auto& a = f.AddTo(f.Parent(), "a");
             f.a = a;
             // The hook adds b from inside a's Start. Its Awake and OnEnable run at once, ahead of
             // a's own Update, but its Start waits a frame. Capturing f by reference works because
             // the fixture outlives the frames that run the hook.
             a.onStart = [&f](Recorder& self) { f.b = f.AddTo(self.Owner(), "b"); };
         },
         {{"frame", Frame, {"a.Start", "b.Awake", "b.OnEnable", "a.Update"}},
          {"frame", Frame, {"a.Update", "b.Start", "b.Update"}}}},
        {"deactivating itself inside OnEnable is delivered at once",
         [](Fixture& f) { f.parent = GameObject::Create("P"); },
         {{"add",
           [](Fixture& f) {
               GameObject& parent = f.Parent();
               // The hook must be set before OnEnable runs, so build the recorder on an inactive object.
               parent.SetActive(false);
               auto& a = f.AddTo(parent, "a");
               f.a = a;
               // The recorder writes its journal entry before it runs the hook, so "a.OnEnable"
               // comes ahead of the "a.OnDisable" that this call causes. The object ends up
               // inactive, and the next frame brings neither Start nor Update.
               a.onEnable = [](Recorder& self) { self.Owner().SetActive(false); };
               parent.SetActive(true);
           },
           {"a.Awake", "a.OnEnable", "a.OnDisable"}},
          {"frame", Frame, {}}}},
    };
}

TEST(Lifecycle, CallbacksFollowTheOrderTableThroughSetActiveAndDestroy) {
    for (const auto& testCase : Cases()) {
        SCOPED_TRACE(testCase.name);
        // Made anew for each case, so objects, handles and journal entries do not carry over.
        Fixture f;
        f.host.Step();
        testCase.setUp(f);
        // Drops what setUp caused, such as the Awake and OnEnable of a recorder added to an active
        // object.
        f.journal.entries.clear();
        for (const auto& step : testCase.steps) {
            SCOPED_TRACE(step.what);
            step.act(f);
            // Take() also empties the journal. EXPECT rather than ASSERT lets the remaining steps
            // and cases run after a mismatch.
            EXPECT_EQ(f.journal.Take(), step.expected);
        }
    }
}

}  // namespace
}  // namespace engine

/*
 * Shows that a handle refers to an object without keeping it alive and resolves to null once the
 * object is gone, even when its slot or the whole world has been replaced. Destroy only marks, so
 * after it the tests step the host before they expect null. Require serves callers that want an
 * exception in place of a null.
 */
#include <gtest/gtest.h>
#include <string>
#include <type_traits>

#include "engine/scene/Destroy.h"
#include "engine/scene/ObjectGoneException.h"
#include "tests/engine/scene/SceneHost.h"

namespace engine {
namespace {

using testing::SceneHost;

class Base : public Component {};
class Derived : public Base {
public:
    int value = 7;
};

// Handles must stay plain values that can be copied byte by byte, which rules out a reference
// count.
static_assert(std::is_trivially_copyable_v<Handle<GameObject>>);
static_assert(std::is_trivially_copyable_v<Handle<Derived>>);

TEST(Handle, AHandleToADestroyedObjectStaysNullAfterItsSlotIsReused) {
    SceneHost host;
    GameObject& first = GameObject::Create("first");
    Handle<GameObject> stale = first;
    Destroy(&first);
    EXPECT_EQ(stale.Get(), &first) << "still there until the Destroy phase";
    host.Step();
    ASSERT_EQ(stale.Get(), nullptr);

    GameObject& second = GameObject::Create("second");
    Handle<GameObject> fresh = second;
    // Without this reuse the checks below would prove little. The slots are equal, so something
    // else in the handle must tell the old object from the new one.
    ASSERT_EQ(fresh.Id().slot, stale.Id().slot) << "the freed slot is handed out again";
    EXPECT_EQ(stale.Get(), nullptr);
    EXPECT_EQ(fresh.Get(), &second);
    EXPECT_NE(stale, fresh);
}

TEST(Handle, AComponentHandleGoesNullWithTheComponentOrWithItsObject) {
    SceneHost host;
    GameObject& object = GameObject::Create("holder");
    Handle<Derived> alone = object.AddComponent<Derived>();
    Handle<Derived> withObject = object.AddComponent<Derived>();
    Destroy(alone.Get());
    host.Step();
    EXPECT_EQ(alone.Get(), nullptr);
    ASSERT_NE(withObject.Get(), nullptr);
    // Both components have the same type, so the handles must tell them apart by identity and not
    // by type.
    EXPECT_EQ(object.ComponentCount(), 1u);

    Destroy(&object);
    host.Step();
    EXPECT_EQ(withObject.Get(), nullptr);
}

TEST(Handle, ADerivedHandleConvertsToItsBaseAndResolvesToTheSameObject) {
    SceneHost host;
    GameObject& object = GameObject::Create("holder");
    Derived& derived = object.AddComponent<Derived>();
    Handle<Derived> typed = derived;
    Handle<Base> base = typed;
    Handle<Component> any = typed;
    EXPECT_EQ(base.Get(), static_cast<Base*>(&derived));
    EXPECT_EQ(any.Get(), static_cast<Component*>(&derived));
    EXPECT_EQ(typed.Get()->value, 7);
    EXPECT_EQ(Handle<GameObject>().Get(), nullptr);
    EXPECT_EQ(Handle<Derived>(nullptr).Get(), nullptr);
}

TEST(Handle, HandlesFromAPreviousWorldResolveToNull) {
    // Declared outside the block so that it outlives the first host and is resolved while the
    // second one exists.
    Handle<GameObject> kept;
    {
        SceneHost host;
        kept = GameObject::Create("old");
        ASSERT_TRUE(kept.IsAlive());
    }
    SceneHost host;
    GameObject::Create("new");
    EXPECT_EQ(kept.Get(), nullptr);
}

TEST(Handle, RequireGivesTheLiveObjectAndCancelsNamingTheTypeOnceItIsGone) {
    SceneHost host;
    GameObject& object = GameObject::Create("holder");
    Handle<Derived> handle = object.AddComponent<Derived>();
    EXPECT_EQ(handle.Require().value, 7);
    Destroy(&object);
    host.Step();
    // Covers a handle whose object has died and one that never had an object. The message must
    // name the type in both cases, so the name can't come from the object.
    for (const Handle<Derived>& stale : {handle, Handle<Derived>()}) {
        try {
            (void)stale.Require();
            ADD_FAILURE() << "no exception";
        } catch (const ObjectGoneException& gone) {
            const OperationCanceledException& cancelled = gone;  // a cancellation for every awaiter
            EXPECT_EQ(std::string(cancelled.what()), "engine::(anonymous namespace)::Derived is gone");
        }
    }
}

}  // namespace
}  // namespace engine

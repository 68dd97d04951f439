/*
 * Checks the life of scene singletons: creation on first use, adoption of a manager already in the
 * scene, survival of scene changes, and the state after destruction. Once the instance is
 * destroyed, Instance() gives null until ResetForTests clears that state. The tests step the
 * headless loop so that requested loads and destructions are carried out before they look at the
 * result.
 */
#include <gtest/gtest.h>

#include "client/core/ResetForTests.h"
#include "client/core/SceneSingleton.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneWorld.h"
#include "tests/support/HeadlessLoop.h"

// Each test uses its own singleton type: destruction ends a type's singleton for the whole process.
namespace singleton_test {

struct CreatedManager : tindra::SceneSingleton<CreatedManager> {};
struct AdoptedManager : tindra::SceneSingleton<AdoptedManager> {};
struct FinishedManager : tindra::SceneSingleton<FinishedManager> {
    int* destroyed = nullptr;
    // Writes through the pointer above, so a test must set it before the object is destroyed.
    void OnSingletonDestory() override { ++*destroyed; }
};
struct StrayManager : tindra::SceneSingleton<StrayManager> {};
struct ResetManager : tindra::SceneSingleton<ResetManager> {};

}  // namespace singleton_test

namespace tindra {
namespace {

using namespace singleton_test;

// The world is built on host.loop, so host is declared first and outlives it.
struct SceneFixture : ::testing::Test {
    engine::testing::HeadlessLoop host;
    engine::SceneWorld world{host.loop};

    SceneFixture() {
        engine::SceneManager::RegisterScene("Splash", [](engine::Scene&) {});
        engine::SceneManager::RegisterScene("Game", [](engine::Scene&) {});
    }
    void Load(const std::string& scene) {
        // A failed ASSERT returns only from this helper; the calling test goes on and fails at its
        // own checks.
        ASSERT_TRUE(engine::SceneManager::LoadScene(scene));
        host.Step();
    }
};

using SceneSingletonTest = SceneFixture;

TEST_F(SceneSingletonTest, FirstUseCreatesANamedObjectThatSurvivesLoadingGame) {
    Load("Splash");
    CreatedManager* created = CreatedManager::Instance();
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(created->Owner().Name(), "(singleton) singleton_test::CreatedManager");
    // The handle can tell whether the object is still alive after the scene change, without
    // reading through a pointer that may dangle.
    engine::Handle<CreatedManager> handle(created);

    Load("Game");
    EXPECT_TRUE(handle.IsAlive());
    EXPECT_EQ(CreatedManager::Instance(), handle.Get());
    EXPECT_EQ(engine::SceneManager::FindObjectsOfType<CreatedManager>().size(), 1u);
}

TEST_F(SceneSingletonTest, AManagerPlacedInTheSceneIsAdoptedAndNotDuplicatedAcrossASceneChange) {
    // Takes the place of the empty Splash scene from the fixture, so loading it now builds a
    // manager before anyone asks for the instance.
    engine::SceneManager::RegisterScene("Splash", [](engine::Scene&) {
        engine::GameObject::Create("Managers").AddComponent<AdoptedManager>();
    });
    Load("Splash");
    // Found by a search and not through Instance(), which could have created the object that this
    // test wants to find already placed.
    AdoptedManager* placed = engine::SceneManager::FindObjectOfType<AdoptedManager>();
    ASSERT_NE(placed, nullptr);
    EXPECT_EQ(AdoptedManager::Instance(), placed);

    Load("Game");
    ASSERT_EQ(engine::SceneManager::FindObjectsOfType<AdoptedManager>().size(), 1u);
    EXPECT_EQ(AdoptedManager::Instance(), placed);
    // The object keeps its own name; a created one would be called "(singleton) ..." as in the
    // test above.
    EXPECT_EQ(placed->Owner().Name(), "Managers");
}

TEST_F(SceneSingletonTest, AfterTheInstanceIsDestroyedInstanceAnswersNoneAndCreatesNothing) {
    int destroyed = 0;
    FinishedManager* manager = FinishedManager::Instance();
    ASSERT_NE(manager, nullptr);
    // Set before Destroy, because the hook counts through this pointer when the object goes.
    manager->destroyed = &destroyed;
    engine::Destroy(&manager->Owner());
    host.Step();

    EXPECT_EQ(destroyed, 1);
    // The quitting state makes late callers get null instead of bringing the manager back while
    // things are shut down.
    EXPECT_TRUE(FinishedManager::IsQuitting());
    EXPECT_EQ(FinishedManager::Instance(), nullptr);
    EXPECT_TRUE(engine::SceneManager::FindObjectsOfType<FinishedManager>().empty());
}

TEST_F(SceneSingletonTest, DestroyingAStraySecondCopyKeepsTheInstance) {
    // Asked for first, so that this object is the instance and the one added next is the stray.
    StrayManager* instance = StrayManager::Instance();
    auto& stray = engine::GameObject::Create("Stray").AddComponent<StrayManager>();
    engine::Destroy(&stray.Owner());
    host.Step();

    // Only the end of the real instance may set the quitting state; otherwise removing a duplicate
    // would cut off everyone still using the manager.
    EXPECT_FALSE(StrayManager::IsQuitting());
    EXPECT_EQ(StrayManager::Instance(), instance);
}

// Does without the fixture because it needs two worlds in a row on one loop. The inner block
// destroys the first world and its instance before the reset is made.
TEST(SceneSingletonReset, AfterResetForTestsTheNextSceneWorldGetsAFreshInstance) {
    engine::testing::HeadlessLoop host;
    {
        engine::SceneWorld first{host.loop};
        ASSERT_NE(ResetManager::Instance(), nullptr);
    }
    EXPECT_TRUE(ResetManager::IsQuitting()) << "the world took the instance with it";
    EXPECT_EQ(ResetManager::Instance(), nullptr);

    // Without this call Instance() would go on giving null in the second world too, since the
    // quitting state belongs to the type and not to a world.
    ResetForTests();
    engine::SceneWorld second{host.loop};
    EXPECT_FALSE(ResetManager::IsQuitting());
    ResetManager* fresh = ResetManager::Instance();
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(engine::SceneManager::FindObjectsOfType<ResetManager>().size(), 1u);
    EXPECT_EQ(ResetManager::Instance(), fresh);
}

}  // namespace
}  // namespace tindra

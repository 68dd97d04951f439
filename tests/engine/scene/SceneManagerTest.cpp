/*
 * Drives scene loading through a headless host: a test requests loads, steps a frame so that they
 * take effect, and then checks the active scene, the scene count and object lookups. The Scenes
 * helper registers builders whose root objects carry a Recorder, so the shared journal shows the
 * order in which old objects go and new ones arrive. Objects marked with DontDestroyOnLoad must
 * come through a single load.
 */
#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/Destroy.h"
#include "engine/scene/SceneManager.h"
#include "tests/engine/scene/SceneHost.h"
#include "tests/support/LogCapture.h"

namespace engine {
namespace {

using testing::Journal;
using testing::Recorder;
using testing::SceneHost;

// Has no behaviour; the lookup test needs only its type, placed on a scene root, an inactive child
// and a survivor.
class Marker : public Component {};
// Not added to any object, so a lookup for it must give null.
class Other : public Component {};

// "Splash" and "Game" each build one root named after the scene with a Recorder on it.
struct Scenes {
    Journal journal;  // outlives the world, whose teardown still records
    SceneHost host;

    // The builders capture this, so the object must stay in place while a load can still run them.
    // The captured name points to a string literal and stays valid.
    Scenes() {
        for (const char* name : {"Splash", "Game", "Overlay"}) {
            SceneManager::RegisterScene(name, [this, name](Scene&) {
                GameObject::Create(std::string(name) + "Root").AddComponent<Recorder>(journal, name);
            });
        }
    }
};

TEST(SceneManager, ASingleLoadAtFrameEndReplacesEverythingButTheSurvivors) {
    Scenes s;
    SceneManager::LoadScene("Splash");
    // Splash is built at the end of this frame, so its recorder has had Awake and OnEnable but no
    // Start yet. That is why "Splash.Start" appears in the journal after the next step.
    s.host.Step();
    GameObject& keeper = GameObject::Create("Keeper");
    keeper.CreateChild("KeeperChild");
    keeper.AddComponent<Recorder>(s.journal, "keeper");
    DontDestroyOnLoad(&keeper);
    // A handle can still be asked whether its object is alive after the load has destroyed it,
    // which a plain reference could not.
    Handle<GameObject> splashRoot = GameObject::Find("SplashRoot");
    ASSERT_TRUE(splashRoot.IsAlive());
    s.journal.entries.clear();

    ASSERT_TRUE(SceneManager::LoadScene("Game"));
    EXPECT_EQ(SceneManager::GetActiveScene().Name(), "Splash") << "nothing happens before the frame ends";
    EXPECT_TRUE(splashRoot.IsAlive());
    // Splash and the keeper get a normal frame first, and the swap follows. The keeper gets no
    // OnDisable from it, and Game is woken but not yet started.
    s.host.Step();

    EXPECT_FALSE(splashRoot.IsAlive());
    EXPECT_EQ(SceneManager::GetActiveScene().Name(), "Game");
    EXPECT_EQ(SceneManager::SceneCount(), 1u);
    EXPECT_NE(GameObject::Find("GameRoot"), nullptr);
    ASSERT_NE(GameObject::Find("Keeper/KeeperChild"), nullptr) << "a survivor keeps its subtree";
    EXPECT_TRUE(keeper.GetScene().IsSurvivors());
    // The old scene's objects went before the new scene's were made.
    EXPECT_EQ(s.journal.Take(), (std::vector<std::string>{
                                    "Splash.Start", "Splash.Update", "keeper.Start", "keeper.Update",
                                    "Splash.OnDisable", "Splash.OnDestroy", "Game.Awake", "Game.OnEnable"}));
}

TEST(SceneManager, TheLoadedEventReportsNameAndModeUntilItsSubscriptionIsDisposed) {
    Scenes s;
    // Declared before the subscription, so it outlives the listener that refers to it.
    std::vector<std::pair<std::string, LoadSceneMode>> heard;
    auto subscription =
        SceneManager::AddSceneLoadedListener([&](const std::string& name, LoadSceneMode mode) {
            // Handlers run after the builder: the scene's objects are there.
            EXPECT_NE(GameObject::Find(name + "Root"), nullptr);
            heard.emplace_back(name, mode);
        });
    SceneManager::LoadScene("Game");
    // Both requests are carried out at the end of the same frame in call order: the single load
    // replaces what was there, then the additive one joins it, which makes two scenes.
    SceneManager::LoadScene("Overlay", LoadSceneMode::Additive);
    s.host.Step();
    EXPECT_EQ(heard, (std::vector<std::pair<std::string, LoadSceneMode>>{
                         {"Game", LoadSceneMode::Single}, {"Overlay", LoadSceneMode::Additive}}));
    EXPECT_EQ(SceneManager::GetActiveScene().Name(), "Game") << "an additive load keeps the active scene";
    EXPECT_EQ(SceneManager::SceneCount(), 2u);
    EXPECT_EQ(GameObject::Find("OverlayRoot")->GetScene().Name(), "Overlay");

    subscription.Dispose();
    SceneManager::LoadScene("Splash");
    s.host.Step();
    // Still the two entries from before; the Splash load must not reach the disposed listener.
    EXPECT_EQ(heard.size(), 2u);
}

TEST(SceneManager, AnUnknownSceneIsRefusedWithAnErrorAndNothingIsLost) {
    Scenes s;
    testing::LogCapture log;
    GameObject::Create("Existing");
    EXPECT_FALSE(SceneManager::LoadScene("Nowhere"));
    // Runs a frame end, where a wrongly queued load would have replaced the existing object.
    s.host.Step();
    EXPECT_EQ(log.Count(LogType::Error, "Nowhere"), 1);
    EXPECT_NE(GameObject::Find("Existing"), nullptr);
}

TEST(SceneManager, FindByTypeCoversLoadedScenesAndSurvivorsAndSkipsInactiveUnlessAsked) {
    Scenes s;
    SceneManager::LoadScene("Splash");
    SceneManager::LoadScene("Overlay", LoadSceneMode::Additive);
    s.host.Step();
    GameObject::Find("SplashRoot")->AddComponent<Marker>();
    GameObject& hidden = GameObject::Find("OverlayRoot")->CreateChild("hidden");
    Marker& hiddenMarker = hidden.AddComponent<Marker>();
    // Hides one of the three markers: the default search finds the two on the Splash root and the
    // survivor, and Include finds all three.
    hidden.SetActive(false);
    GameObject& survivor = GameObject::Create("Survivor");
    Marker& survivorMarker = survivor.AddComponent<Marker>();
    DontDestroyOnLoad(&survivor);

    EXPECT_EQ(SceneManager::FindObjectsOfType<Marker>().size(), 2u);
    auto all = SceneManager::FindObjectsOfType<Marker>(InactiveObjects::Include);
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[1], &hiddenMarker) << "loaded scenes in load order, then the survivors";
    EXPECT_EQ(all[2], &survivorMarker);
    EXPECT_EQ(SceneManager::FindObjectOfType<Other>(), nullptr);
    EXPECT_NE(SceneManager::FindObjectOfType<Recorder>(), nullptr);

    SceneManager::LoadScene("Game");
    s.host.Step();
    // The single load removed Splash and Overlay with their markers, so only the survivor's is
    // left.
    EXPECT_EQ(SceneManager::FindObjectOfType<Marker>(), &survivorMarker);
}

}  // namespace
}  // namespace engine

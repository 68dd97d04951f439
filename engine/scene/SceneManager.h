#pragma once

#include <string>
#include <vector>

#include "engine/scene/SceneWorld.h"

namespace engine {

/// Static access to the current SceneWorld's scenes, as game code expects. Main thread only.
///
/// Loading happens at a fixed point: LoadScene only records the request; the Destroy phase at the end of
/// the frame applies it — a Single load first destroys every object of the loaded scenes except the
/// DontDestroyOnLoad survivors, then the scene's builder runs, then the scene-loaded handlers.
class SceneManager {
public:
    /// Registers (or replaces) the builder LoadScene runs for `name`.
    static void RegisterScene(std::string name, SceneBuilder builder);
    /// False, with an error log and nothing changed, for an unregistered name.
    static bool LoadScene(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
    /// Where new root objects go; valid until the next Single load is applied.
    static Scene& GetActiveScene();
    /// Loaded scenes in load order (the survivors' holder is not counted); GetSceneAt throws past the end.
    static std::size_t SceneCount();
    static Scene& GetSceneAt(std::size_t index);
    /// Handlers get the scene's name and mode after its builder ran. Keep the subscription for as long as
    /// the handler may run.
    static Subscription AddSceneLoadedListener(SceneLoadedHandler handler);

    /// The first T in the loaded scenes, then the survivors, depth first.
    template <typename T>
    static T* FindObjectOfType(InactiveObjects inactive = InactiveObjects::Skip) {
        T* found = nullptr;
        SceneWorld::Get().ForEachRoot([&](GameObject& root) {
            if (found == nullptr) found = root.GetComponentInChildren<T>(inactive);
        });
        return found;
    }
    /// Every T in the loaded scenes and the survivors, in the same order.
    template <typename T>
    static std::vector<T*> FindObjectsOfType(InactiveObjects inactive = InactiveObjects::Skip) {
        std::vector<T*> found;
        SceneWorld::Get().ForEachRoot([&](GameObject& root) {
            auto inRoot = root.GetComponentsInChildren<T>(inactive);
            found.insert(found.end(), inRoot.begin(), inRoot.end());
        });
        return found;
    }
};

}  // namespace engine

#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "engine/scene/GameObject.h"

namespace engine {

/// How LoadScene treats what is already loaded.
enum class LoadSceneMode : std::uint8_t {
    Single,    // every loaded scene goes, except the objects marked DontDestroyOnLoad
    Additive,  // the new scene joins the loaded ones; the active scene stays
};

/// A loaded scene: a name and the root objects it owns. Scenes live in the SceneWorld; a reference is
/// valid until the next Single load is applied. Main thread only.
class Scene {
public:
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& Name() const { return m_Name; }
    std::size_t RootCount() const { return m_Roots.size(); }
    GameObject& Root(std::size_t index) const { return *m_Roots.at(index); }
    /// The holder of DontDestroyOnLoad objects (named "DontDestroyOnLoad"); never unloaded.
    bool IsSurvivors() const { return m_Survivors; }

private:
    friend class SceneWorld;
    friend class GameObject;

    Scene(std::string name, bool survivors) : m_Name(std::move(name)), m_Survivors(survivors) {}

    std::string m_Name;
    GameObject::ObjectList m_Roots;
    bool m_Survivors;
};

/// Fills a scene that is being loaded: objects it creates without a parent become roots of `scene`.
using SceneBuilder = std::function<void(Scene& scene)>;

}  // namespace engine

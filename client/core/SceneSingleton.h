#pragma once

#include <mutex>
#include <string>

#include "client/core/ResetForTests.h"
#include "client/core/detail/TypeName.h"
#include "engine/scene/Component.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneWorld.h"

namespace tindra {

/// Base of scene components with one process-wide instance: `class UIManager : public
/// SceneSingleton<UIManager>`. Instance() adopts an active T already in the loaded scenes, else creates
/// the object "(singleton) <full type name>" holding a new T; either way the object survives scene loads.
/// Once the instance is destroyed (at shutdown, when the scene world goes) Instance() answers null for
/// good (until ResetForTests, which tests call between worlds). Derived types release their
/// subscriptions in OnSingletonDestory (OnDestroy is taken). Main thread; the lock only makes a stray
/// second thread's first call safe.
template <typename T>
class SceneSingleton : public engine::Component {
public:
    /// The instance, created on demand; null after the instance was destroyed or when no scene world
    /// exists. The pointer is valid within the current call only; keep a Handle beyond it.
    static T* Instance() {
        if (applicationIsQuitting) return nullptr;
        std::lock_guard lock(_lock);
        if (T* existing = _instance.Get()) return existing;
        if (engine::SceneWorld::Current() == nullptr) return nullptr;
        T* found = engine::SceneManager::FindObjectOfType<T>();
        if (found == nullptr) {
            engine::GameObject& object =
                engine::GameObject::Create("(singleton) " + detail::FullTypeName<T>());
            found = &object.AddComponent<T>();
        }
        _instance = found;
        detail::RegisterResetForTests(&ForgetForTests);
        engine::DontDestroyOnLoad(&found->Owner());
        return found;
    }

    /// True once the instance was destroyed.
    static bool IsQuitting() { return applicationIsQuitting; }

protected:
    SceneSingleton() = default;

    /// Runs when the instance is destroyed: release subscriptions here.
    virtual void OnSingletonDestory() {}

    void OnDestroy() final {
        // A stray copy placed in a scene and destroyed must not end the real instance.
        T* instance = _instance.Get();
        if (instance != nullptr && instance != static_cast<T*>(this)) return;
        applicationIsQuitting = true;
        OnSingletonDestory();
    }

private:
    // ResetForTests: a later scene world may make a new instance.
    static void ForgetForTests() {
        std::lock_guard lock(_lock);
        _instance = {};
        applicationIsQuitting = false;
    }

    static inline engine::Handle<T> _instance;
    static inline std::recursive_mutex _lock;
    static inline bool applicationIsQuitting = false;
};

}  // namespace tindra

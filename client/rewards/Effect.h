#pragma once

#include <string>
#include <string_view>

#include "client/ui/UIUtility.h"
#include "engine/async/Task.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"

namespace tindra {

/// Base of the effect views the reward flows spawn (particles, the flying card, the lucky badge): a
/// component on the effect's root object, loaded from "Prefabs/Effects/{TypeName}". Main thread.
class Effect : public engine::Component {
public:
    /// Starts the effect's own animation; the base has none.
    virtual void Play() {}
    /// Destroys the effect's object (at the end of the frame).
    void Destroy();

    /// Creates the effect T from its template under `parent` at world (screen) position (x, y) with no
    /// rotation and returns its T; a null handle when the template is missing or has no T, in which case
    /// nothing stays created. The handle goes null once the effect is destroyed.
    template <typename T>
    static engine::Task<engine::Handle<T>> Load(engine::Handle<engine::GameObject> parent, float x, float y) {
        engine::GameObject* root = Instantiate(UIUtility::TypeName<T>(), parent, x, y);
        if (root == nullptr) co_return engine::Handle<T>();
        T* effect = root->GetComponent<T>();
        if (effect == nullptr) Discard(*root, UIUtility::TypeName<T>());
        co_return engine::Handle<T>(effect);
    }

private:
    /// The effect object placed under `parent`, or null (logged) when the template is missing.
    static engine::GameObject* Instantiate(std::string_view typeName,
                                           engine::Handle<engine::GameObject> parent, float x, float y);
    /// Removes an instance whose template lacks its effect component (logged).
    static void Discard(engine::GameObject& root, std::string_view typeName);
};

}  // namespace tindra

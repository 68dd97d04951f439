#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/Forward.h"
#include "engine/async/Task.h"
#include "engine/scene/Handle.h"

namespace tindra {

class UIBase;

/// Loads view templates ("Prefabs/UI/{typeName}") from the built-in resource folder. Managers need the
/// template's view settings (layer, queue and cache flags) before anything is shown, so each template
/// also gets one inactive prototype instance, kept under `holder`, whose view component stands for the
/// template. Prototypes never wake (their holder is inactive). Main thread only.
class UILoader {
public:
    struct Loaded {
        std::shared_ptr<const engine::ViewTemplate> viewTemplate;
        /// The prototype's view component; read its settings, never show it.
        engine::Handle<UIBase> prototype;
    };

    /// Where prototypes live; must be an inactive object that outlives the loads.
    void SetHolder(engine::Handle<engine::GameObject> holder) { m_Holder = holder; }
    /// The template of `typeName` and its prototype; both null (with an error log) when the resource is
    /// missing or its root has no view component.
    Loaded Load(const std::string& typeName);
    /// The same as a task, for the open sequence.
    engine::Task<Loaded> LoadAsync(std::string typeName);

private:
    engine::Handle<engine::GameObject> m_Holder;
    std::map<std::string, Loaded, std::less<>> m_Loaded;
};

}  // namespace tindra

/*
 * Loads each view template once and pairs it with a prototype instance whose view component can be
 * queried before anything opens. Load does all the work and remembers only complete pairs, so a
 * failed load is tried again on the next call.
 */
#include "client/ui/UILoader.h"

#include "client/ui/UIBase.h"
#include "client/ui/UIUtility.h"
#include "engine/assets/Resources.h"
#include "engine/assets/ViewTemplate.h"
#include "engine/core/Log.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/GameObject.h"

namespace tindra {

UILoader::Loaded UILoader::Load(const std::string& typeName) {
    if (auto found = m_Loaded.find(typeName); found != m_Loaded.end()) {
        // A remembered entry counts only while its prototype is alive; otherwise it is dropped and
        // built afresh.
        if (found->second.prototype.Get() != nullptr) return found->second;
        m_Loaded.erase(found);
    }
    auto viewTemplate = engine::Resources::LoadTemplate(UIUtility::GetResourcePath(typeName));
    if (viewTemplate == nullptr) return {};
    engine::GameObject* holder = m_Holder.Get();
    if (holder == nullptr) {
        engine::Debug::LogError("UILoader: no holder for the prototype of " + typeName);
        return {};
    }
    engine::GameObject* prototype =
        viewTemplate->Instantiate(engine::Handle<engine::GameObject>(holder)).Get();
    UIBase* view = prototype ? prototype->GetComponent<UIBase>() : nullptr;
    if (view == nullptr) {
        engine::Debug::LogError("UILoader: the template of " + typeName +
                                " has no view component on its root");
        // Without this the unusable instance would stay under the holder, one more for each
        // attempt.
        if (prototype) engine::Destroy(prototype);
        return {};
    }
    Loaded loaded{viewTemplate, engine::Handle<UIBase>(view)};
    m_Loaded.emplace(typeName, loaded);
    return loaded;
}

engine::Task<UILoader::Loaded> UILoader::LoadAsync(std::string typeName) {
    // Runs Load in one go, without suspending.
    co_return Load(typeName);
}

}  // namespace tindra

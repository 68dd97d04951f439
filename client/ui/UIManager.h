#pragma once

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

#include "client/core/SceneSingleton.h"
#include "client/ui/E_UIType.h"
#include "client/ui/IUIExtensionManager.h"
#include "client/ui/UIBase.h"
#include "client/ui/UILoader.h"
#include "client/ui/UIUtility.h"
#include "engine/Forward.h"
#include "engine/async/Task.h"
#include "engine/core/Subscription.h"
#include "engine/scene/Handle.h"

namespace tindra {

class UIBasePage;

/// Opens views by type onto the four layer canvases ("Canvas_Default" … "Canvas_Top", sorting order = layer)
/// and passes every open and close through the extension managers in order: the popup queue, then the page
/// register. Survives scene loads; a scene that replaces all others drops the canvases, registrations and
/// queued requests, and the new scene's active pages are adopted as open. Main thread only. The tasks it
/// returns belong to the caller's scope and never keep a raw pointer to the manager across an await.
class UIManager : public SceneSingleton<UIManager> {
public:
    /// Opens the view T; see UIBase::OpenUIAsync.
    template <typename T>
    static engine::Task<engine::Handle<T>> OpenUIAsync(engine::Handle<engine::GameObject> uiParent = {}) {
        return UIBase::OpenUIAsync<T>(uiParent);
    }
    /// Opens the view `typeName`: load its template, pass each manager's BeforeOpen, reuse a hidden cached
    /// copy or instantiate a new one. Throws when the template is missing or the open was cancelled.
    static engine::Task<engine::Handle<UIBase>> OpenUIAsync(std::string typeName,
                                                            engine::Handle<engine::GameObject> uiParent);
    /// Opens T at once from its template, without the managers' BeforeOpen (used by the blocking overlay).
    /// Throws when the template is missing or is not a T.
    template <typename T>
    static T* OpenUI(engine::Handle<engine::GameObject> uiParent = {}) {
        if (uiParent.Get() == nullptr) return UIBase::OpenUI<T>();
        UIManager* manager = Instance();
        T* view = manager ? dynamic_cast<T*>(manager->OpenUIFromTemplate(UIUtility::TypeName<T>(), uiParent))
                          : nullptr;
        if (view == nullptr)
            throw std::runtime_error("the view " + UIUtility::TypeName<T>() + " did not open");
        return view;
    }
    /// The first registered page of T's type name, if it is a T.
    template <typename T>
    static T* FindUI() {
        return UIBase::FindUI<T>();
    }
    /// Loads T's template so a later open finds it loaded. autoRelease has no effect.
    template <typename T>
    engine::Task<void> PreloadUI([[maybe_unused]] bool autoRelease = false) {
        return PreloadUI(UIUtility::TypeName<T>());
    }
    engine::Task<void> PreloadUI(std::string typeName);

    /// The layer's canvas: an existing scene object "Canvas_{layer}" with a canvas, or a new one.
    engine::Canvas& FindCanvas(E_UIType uiType);
    /// The registered manager of type T (UIPopupManager, UIBasePageManager), or null.
    template <typename T>
    T* GetExtensionManager() {
        for (auto& [type, manager] : m_ExtensionManagers) {
            if (type == std::type_index(typeid(T))) return static_cast<T*>(manager.get());
        }
        return nullptr;
    }

    /// Closes a page: each manager's OnClose, then the page's OnClose (UIBasePage::Close calls this).
    void CloseUI(UIBasePage& page);
    /// The view `typeName` opened synchronously from its template (null when it cannot be loaded).
    UIBase* OpenUIFromTemplate(const std::string& typeName, engine::Handle<engine::GameObject> uiParent);
    /// Instantiates `viewTemplate` under uiParent, or under the Default canvas when none.
    engine::GameObject* InstantiateView(const engine::ViewTemplate& viewTemplate,
                                        engine::Handle<engine::GameObject> uiParent);
    /// The first registered page of `typeName`, or null.
    UIBasePage* FindPage(const std::string& typeName);
    /// The loader of view templates.
    UILoader& Loader() { return m_UILoader; }

protected:
    void Awake() override;
    void OnSingletonDestory() override;

private:
    static engine::Task<engine::Handle<UIBase>> InstanceOpenUIAsync(
        engine::Handle<UIManager> self, std::string typeName, engine::Handle<engine::GameObject> uiParent);
    UIBase& OpenFromTemplate(const engine::ViewTemplate& viewTemplate,
                             engine::Handle<engine::GameObject> uiParent);
    void OnSceneLoaded(bool replacesAll);
    void Clear();
    void AdoptScenePages();
    template <typename T>
    void RegisterExtensionManager() {
        m_ExtensionManagers.emplace_back(std::type_index(typeid(T)), std::make_unique<T>());
    }

    std::map<E_UIType, engine::Handle<engine::Canvas>> m_Canvas;
    std::vector<std::pair<std::type_index, std::unique_ptr<IUIExtensionManager>>> m_ExtensionManagers;
    UILoader m_UILoader;
    engine::Subscription m_SceneLoaded;
};

}  // namespace tindra

/*
 * Takes a view from type name to open instance on the canvas of its layer, and tells the extension
 * managers about each step. The asynchronous path loads the template, awaits every BeforeOpen,
 * then reuses a hidden cached page or instantiates; the synchronous path goes straight to
 * instantiation. Both finish with OnOpen for pages, then AfterOpen for the managers. Closing runs
 * the managers' OnClose before the page's own. After a scene load, pages found in the scene are
 * registered through AfterOpen as well.
 */
#include "client/ui/UIManager.h"

#include <stdexcept>

#include "client/ui/UIBasePage.h"
#include "client/ui/UIBasePageManager.h"
#include "client/ui/UIPopupManager.h"
#include "engine/assets/ViewTemplate.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Canvas.h"

namespace tindra {

void UIManager::Awake() {
    // Registration order is call order in every loop over the managers, so the popup queue comes
    // before the page register.
    RegisterExtensionManager<UIPopupManager>();
    RegisterExtensionManager<UIBasePageManager>();
    // Prototypes of loaded templates sit under an inactive child so they never wake or draw.
    engine::GameObject& holder = Owner().CreateChild("(ui templates)");
    holder.SetActive(false);
    m_UILoader.SetHolder(engine::Handle<engine::GameObject>(&holder));
    m_SceneLoaded =
        engine::SceneManager::AddSceneLoadedListener([this](const std::string&, engine::LoadSceneMode mode) {
            OnSceneLoaded(mode == engine::LoadSceneMode::Single);
        });
    // Pages already in the scene at this point get no load event for it, so they are adopted here.
    AdoptScenePages();
}

void UIManager::OnSingletonDestory() {
    // The listener captures this, so it must not outlast the manager.
    m_SceneLoaded.Dispose();
}

void UIManager::OnSceneLoaded(bool replacesAll) {
    // Old registrations go before the new scene's pages are adopted; the reverse order would wipe
    // the new ones. An additive load keeps everything.
    if (replacesAll) Clear();
    AdoptScenePages();
}

void UIManager::Clear() {
    m_Canvas.clear();
    for (auto& [type, manager] : m_ExtensionManagers) manager->Clear();
}

void UIManager::AdoptScenePages() {
    for (UIBasePage* page : engine::SceneManager::FindObjectsOfType<UIBasePage>()) {
        for (auto& [type, manager] : m_ExtensionManagers) manager->AfterOpen(*page);
    }
    // Resolves all layers up front, so later opens normally find their canvas in the map.
    for (E_UIType layer : kAllUITypes) FindCanvas(layer);
}

engine::Canvas& UIManager::FindCanvas(E_UIType uiType) {
    if (auto found = m_Canvas.find(uiType); found != m_Canvas.end()) {
        // A remembered canvas may have been destroyed; a dead handle falls through to the search
        // by name, and the map entry is then replaced.
        if (engine::Canvas* canvas = found->second.Get()) return *canvas;
    }
    const std::string name = UIUtility::GetCanvasName(uiType);
    engine::Canvas* canvas = nullptr;
    if (engine::GameObject* existing = engine::GameObject::Find(name))
        canvas = existing->GetComponent<engine::Canvas>();
    // Also reached when an object of that name exists but carries no Canvas component.
    if (canvas == nullptr) canvas = &UIUtility::CreateCanvas(name);
    canvas->SetSortingOrder(static_cast<int>(uiType));
    m_Canvas[uiType] = engine::Handle<engine::Canvas>(canvas);
    return *canvas;
}

engine::Task<engine::Handle<UIBase>> UIManager::OpenUIAsync(std::string typeName,
                                                            engine::Handle<engine::GameObject> uiParent) {
    engine::Handle<UIManager> manager(Instance());
    manager.Require();  // no scene world: the open is cancelled before it starts
    return InstanceOpenUIAsync(manager, std::move(typeName), uiParent);
}

engine::Task<engine::Handle<UIBase>> UIManager::InstanceOpenUIAsync(
    engine::Handle<UIManager> self, std::string typeName, engine::Handle<engine::GameObject> uiParent) {
    // The manager can be destroyed during any await, so it is held as a handle and checked again
    // with Require after each one; a raw pointer or reference kept across would dangle.
    UILoader::Loaded loaded = co_await self.Require().m_UILoader.LoadAsync(typeName);
    if (loaded.prototype.Get() == nullptr) {
        throw std::runtime_error("no view template at " + UIUtility::GetResourcePath(typeName));
    }
    const std::size_t managerCount = self.Require().m_ExtensionManagers.size();
    // Indexed on purpose: an iterator into the vector would not survive the manager's destruction
    // during a BeforeOpen.
    for (std::size_t index = 0; index < managerCount; ++index) {
        co_await self.Require().m_ExtensionManagers[index].second->BeforeOpen(loaded.prototype);
    }
    UIManager& manager = self.Require();
    UIBase* prototype = &loaded.prototype.Require();  // the template went while the extensions waited
    try {
        auto* pages = manager.GetExtensionManager<UIBasePageManager>();
        auto* cachedPrototype = dynamic_cast<UIBasePage*>(prototype);
        // The prototype answers for the type: only a page type marked as cached looks for a hidden
        // copy. If none is closed right now, a new instance is made below.
        if (cachedPrototype != nullptr && cachedPrototype->IsCached()) {
            if (UIBasePage* copy = pages->FindCacheUI(typeName)) {
                copy->OnOpen();
                for (auto& [type, extension] : manager.m_ExtensionManagers) extension->AfterOpen(*copy);
                co_return engine::Handle<UIBase>(copy);
            }
        }
        co_return engine::Handle<UIBase>(&manager.OpenFromTemplate(*loaded.viewTemplate, uiParent));
    } catch (...) {
        // The queue's head belongs to this popup now; give it up so the next one can open.
        if (prototype != nullptr) manager.GetExtensionManager<UIPopupManager>()->OnOpenFailed(*prototype);
        throw;
    }
}

// Skips every BeforeOpen, so the view does not wait in the popup queue, yet the managers still
// receive AfterOpen.
UIBase* UIManager::OpenUIFromTemplate(const std::string& typeName,
                                      engine::Handle<engine::GameObject> uiParent) {
    UILoader::Loaded loaded = m_UILoader.Load(typeName);
    if (loaded.prototype.Get() == nullptr) {
        throw std::runtime_error("no view template at " + UIUtility::GetResourcePath(typeName));
    }
    return &OpenFromTemplate(*loaded.viewTemplate, uiParent);
}

UIBase& UIManager::OpenFromTemplate(const engine::ViewTemplate& viewTemplate,
                                    engine::Handle<engine::GameObject> uiParent) {
    engine::GameObject* object = InstantiateView(viewTemplate, uiParent);
    UIBase* view = object ? object->GetComponent<UIBase>() : nullptr;
    if (view == nullptr) {
        if (object != nullptr) engine::Destroy(object);
        throw std::runtime_error("the view " + viewTemplate.Name() + " could not be instantiated");
    }
    // Without a given parent the view was created under the Default canvas, as its layer is read
    // from the instance. It now moves to its own: a view reporting Popup goes to Canvas_Popup.
    if (uiParent.Get() == nullptr) object->SetParent(&FindCanvas(view->UIType()).Owner());
    // The page is opened before the managers hear of it, the same order as for a reused copy.
    if (auto* page = dynamic_cast<UIBasePage*>(view)) page->OnOpen();
    for (auto& [type, manager] : m_ExtensionManagers) manager->AfterOpen(*view);
    return *view;
}

engine::GameObject* UIManager::InstantiateView(const engine::ViewTemplate& viewTemplate,
                                               engine::Handle<engine::GameObject> uiParent) {
    engine::GameObject* parent = uiParent.Get();
    if (parent == nullptr) parent = &FindCanvas(E_UIType::Default).Owner();
    return viewTemplate.Instantiate(engine::Handle<engine::GameObject>(parent)).Get();
}

void UIManager::CloseUI(UIBasePage& page) {
    // A second close of the same page (back key and a button in one frame) must not release the
    // popup queue twice.
    if (page.IsClosed() || page.Owner().IsMarkedForDestroy()) return;
    // The managers are told first, while the page has not yet run its own OnClose.
    for (auto& [type, manager] : m_ExtensionManagers) manager->OnClose(page);
    page.OnClose();
}

UIBasePage* UIManager::FindPage(const std::string& typeName) {
    return GetExtensionManager<UIBasePageManager>()->FindUI(typeName);
}

engine::Task<void> UIManager::PreloadUI(std::string typeName) {
    // An empty result is ignored here, whereas the open paths throw on it.
    m_UILoader.Load(typeName);
    co_return;
}

}  // namespace tindra

#pragma once

#include <memory>
#include <string>

#include "client/ui/E_UIType.h"
#include "client/ui/UIUtility.h"
#include "engine/Forward.h"
#include "engine/assets/ComponentType.h"
#include "engine/async/Task.h"
#include "engine/async/TaskCompletionSource.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"

namespace tindra {

class UIBasePage;

/// Base of every view: the one view component on a template's root object ("Prefabs/UI/{TypeName}").
/// The static entry points open views through the UIManager singleton. Main thread only. Pointers returned
/// by the synchronous calls are valid within the current call; keep a Handle across frames and awaits.
class UIBase : public engine::Component {
public:
    /// The layer the view is drawn on (the template's m_UIType).
    virtual E_UIType UIType() const { return m_UIType; }
    /// Closes the view: destroys its object (pages go through the UI manager instead).
    virtual void Close();
    /// Deactivates the view's object.
    virtual void Hide();
    /// Activates the view's object.
    virtual void Show();
    /// True once the view has closed (destroyed, or hidden as a cached page).
    bool IsClosed() const { return m_IsClosed; }
    /// Completes once the view is closed (at once when it already is), also when its object is destroyed.
    /// Safe to await from any scope: the task holds no pointer to the view.
    engine::Task<void> WaitForClose();

    /// Opens the view T (loading "Prefabs/UI/{T}") under uiParent, or on its layer's canvas when none.
    /// Throws when the template is missing or is not a T, and "No Request Suit" when a queued popup's
    /// wait was ended by a scene change.
    template <typename T>
    static engine::Task<engine::Handle<T>> OpenUIAsync(engine::Handle<engine::GameObject> uiParent = {}) {
        engine::Handle<UIBase> opened = co_await OpenViewAsync(UIUtility::TypeName<T>(), uiParent);
        co_return engine::Handle<T>(CheckedCast<T>(opened.Get(), UIUtility::TypeName<T>()));
    }
    /// Opens a page by its type name; as above.
    static engine::Task<engine::Handle<UIBasePage>> OpenUIAsync(std::string typeName,
                                                                engine::Handle<engine::GameObject> uiParent);
    /// Opens T at once from its template (no queue wait: used by the blocking overlay). Throws as above.
    template <typename T>
    static T* OpenUI() {
        return CheckedCast<T>(OpenView(UIUtility::TypeName<T>()), UIUtility::TypeName<T>());
    }
    /// The first registered page of T's type name (open or hidden) if it is a T, else null.
    template <typename T>
    static T* FindUI() {
        return dynamic_cast<T*>(FindView(UIUtility::TypeName<T>()));
    }
    /// Instantiates `viewTemplate` under uiParent (the Default canvas when none) and returns its T, or
    /// null when it has none; no manager is told.
    template <typename T>
    static T* InstantiateComponent(const engine::ViewTemplate& viewTemplate,
                                   engine::Handle<engine::GameObject> uiParent = {}) {
        engine::GameObject* object = InstantiateObject(viewTemplate, uiParent);
        return object ? object->GetComponent<T>() : nullptr;
    }

    /// Binds the template fields of UIBase (m_UIType) on a registration; derived bases add theirs.
    template <typename T>
    static void BindFields(engine::ComponentType<T>& type) {
        type.Field("m_UIType", &UIBase::m_UIType);
    }

protected:
    /// The destruction handler: marks the view closed.
    void OnDestroy() override;
    /// Sets m_IsClosed; closing completes the current WaitForClose, reopening starts a new one.
    void SetClosed(bool closed);

    bool m_IsClosed = false;
    E_UIType m_UIType = E_UIType::Default;

private:
    static engine::Task<engine::Handle<UIBase>> OpenViewAsync(std::string typeName,
                                                              engine::Handle<engine::GameObject> uiParent);
    static UIBase* OpenView(const std::string& typeName);
    static UIBase* FindView(const std::string& typeName);
    static engine::GameObject* InstantiateObject(const engine::ViewTemplate& viewTemplate,
                                                 engine::Handle<engine::GameObject> uiParent);
    /// Throws when `view` is not a T.
    static void ThrowWrongType(const std::string& typeName);
    template <typename T>
    static T* CheckedCast(UIBase* view, const std::string& typeName) {
        T* typed = dynamic_cast<T*>(view);
        if (typed == nullptr) ThrowWrongType(typeName);
        return typed;
    }

    std::shared_ptr<engine::TaskCompletionSource<void>> m_Closed =
        std::make_shared<engine::TaskCompletionSource<void>>();
};

}  // namespace tindra

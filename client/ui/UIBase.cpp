/*
 * Routes the static open and find calls to the UIManager singleton and keeps the closed state
 * behind WaitForClose. The typed templates in the header call the untyped OpenViewAsync, OpenView
 * and FindView here and then cast the result, so the header does not need UIManager. Closing
 * completes the shared m_Closed source, and reopening replaces it.
 */
#include "client/ui/UIBase.h"

#include <stdexcept>

#include "client/ui/UIBasePage.h"
#include "client/ui/UIManager.h"
#include "engine/scene/Destroy.h"

namespace tindra {

namespace {
// Without a scene world there is no manager: whatever asked is cancelled with it.
UIManager& RequireManager() {
    return engine::Handle<UIManager>(UIManager::Instance()).Require();
}
}  // namespace

void UIBase::Close() {
    engine::Destroy(&Owner());
}

void UIBase::Hide() {
    Owner().SetActive(false);
}

void UIBase::Show() {
    Owner().SetActive(true);
}

engine::Task<void> UIBase::WaitForClose() {
    if (m_IsClosed) co_return;
    // Copy the source: the view may be destroyed while we wait.
    std::shared_ptr<engine::TaskCompletionSource<void>> closed = m_Closed;
    co_await *closed;
}

void UIBase::OnDestroy() {
    SetClosed(true);
}

void UIBase::SetClosed(bool closed) {
    // A repeat is ignored: a cached page that was closed by hiding and is destroyed later
    // completes its source once, and reopening an open view leaves its waiters' source in place.
    if (closed == m_IsClosed) return;
    m_IsClosed = closed;
    if (closed) {
        m_Closed->TrySetResult();
    } else {
        // The old source stays completed, so the next close needs a fresh one; earlier waiters
        // hold their own copy of the old.
        m_Closed = std::make_shared<engine::TaskCompletionSource<void>>();
    }
}

engine::Task<engine::Handle<UIBasePage>> UIBase::OpenUIAsync(std::string typeName,
                                                             engine::Handle<engine::GameObject> uiParent) {
    // Kept for the error text, because typeName is moved into the open call.
    std::string name = typeName;
    engine::Handle<UIBase> opened = co_await OpenViewAsync(std::move(typeName), uiParent);
    co_return engine::Handle<UIBasePage>(CheckedCast<UIBasePage>(opened.Get(), name));
}

engine::Task<engine::Handle<UIBase>> UIBase::OpenViewAsync(std::string typeName,
                                                           engine::Handle<engine::GameObject> uiParent) {
    return UIManager::OpenUIAsync(std::move(typeName), uiParent);
}

UIBase* UIBase::OpenView(const std::string& typeName) {
    return RequireManager().OpenUIFromTemplate(typeName, {});
}

UIBase* UIBase::FindView(const std::string& typeName) {
    UIManager* manager = UIManager::Instance();
    // With no manager nothing is found, so this gives null where opening goes through
    // RequireManager().
    return manager ? manager->FindPage(typeName) : nullptr;
}

engine::GameObject* UIBase::InstantiateObject(const engine::ViewTemplate& viewTemplate,
                                              engine::Handle<engine::GameObject> uiParent) {
    return RequireManager().InstantiateView(viewTemplate, uiParent);
}

void UIBase::ThrowWrongType(const std::string& typeName) {
    throw std::runtime_error("the view " + typeName + " did not open as the type asked for");
}

}  // namespace tindra

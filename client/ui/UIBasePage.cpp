/*
 * Close goes through the UI manager when there is one, else straight to OnClose.
 */
#include "client/ui/UIBasePage.h"

#include "client/ui/UIManager.h"
#include "engine/scene/Destroy.h"

namespace tindra {

void UIBasePage::Close() {
    if (UIManager* manager = UIManager::Instance()) {
        manager->CloseUI(*this);
    } else {
        OnClose();
    }
}

void UIBasePage::OnOpen() {
    if (!m_Cached) return;
    SetClosed(false);
    Owner().SetActive(true);
    Owner().SetAsLastSibling();
}

void UIBasePage::OnClose() {
    if (m_Cached) {
        // Marked closed by hand, since hiding does not destroy the page; the other branch relies
        // on UIBase::OnDestroy.
        SetClosed(true);
        Owner().SetActive(false);
    } else {
        engine::Destroy(&Owner());
    }
}

}  // namespace tindra

/*
 * Keeps page handles in lists by type name. AfterOpen adds a page, and for a non-cached singleton
 * first closes the older ones. OnClose removes non-cached pages only, so hidden cached pages stay
 * listed for FindCacheUI to return. Views that are not pages are ignored.
 */
#include "client/ui/UIBasePageManager.h"

#include <algorithm>

#include "client/ui/UIBasePage.h"
#include "client/ui/UIUtility.h"

namespace tindra {

engine::Task<void> UIBasePageManager::BeforeOpen(engine::Handle<UIBase>) {
    co_return;
}

void UIBasePageManager::AfterOpen(UIBase& ui) {
    auto* page = dynamic_cast<UIBasePage*>(&ui);
    if (page == nullptr) return;
    auto& pages = m_Cache[UIUtility::TypeNameOf(*page)];
    if (!page->IsCached() && page->IsSingleton()) {
        // Close the older copies, newest first; take the list out so their OnClose cannot disturb it.
        auto older = std::move(pages);
        // A moved-from vector is valid but its contents are unspecified, so it is emptied before
        // it is filled again.
        pages.clear();
        for (auto it = older.rbegin(); it != older.rend(); ++it) {
            if (UIBasePage* old = it->Get(); old != nullptr && old != page) old->Close();
        }
    }
    engine::Handle<UIBasePage> handle(page);
    // A reopened cached page is still listed from its first open and must not be added twice.
    if (std::find(pages.begin(), pages.end(), handle) == pages.end()) pages.push_back(handle);
}

void UIBasePageManager::OnClose(UIBase& ui) {
    auto* page = dynamic_cast<UIBasePage*>(&ui);
    if (page == nullptr || page->IsCached()) return;
    auto found = m_Cache.find(UIUtility::TypeNameOf(*page));
    if (found == m_Cache.end()) return;
    std::erase(found->second, engine::Handle<UIBasePage>(page));
}

void UIBasePageManager::Clear() {
    m_Cache.clear();
}

UIBasePage* UIBasePageManager::FindUI(const std::string& name) const {
    auto found = m_Cache.find(name);
    if (found == m_Cache.end()) return nullptr;
    for (const auto& page : found->second) {
        // Handles whose page is gone give null and are passed over.
        if (UIBasePage* live = page.Get()) return live;
    }
    return nullptr;
}

UIBasePage* UIBasePageManager::FindCacheUI(const std::string& name) const {
    auto found = m_Cache.find(name);
    if (found == m_Cache.end()) return nullptr;
    for (const auto& page : found->second) {
        // A cached page that is still open does not qualify; closed here means hidden and ready
        // for reuse.
        if (UIBasePage* live = page.Get(); live != nullptr && live->IsClosed()) return live;
    }
    return nullptr;
}

}  // namespace tindra

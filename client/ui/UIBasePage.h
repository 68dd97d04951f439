#pragma once

#include "client/ui/UIBase.h"

namespace tindra {

/// A page: registered with the page manager while open. A cached page is hidden on close and reused on
/// the next open; opening a new copy of a non-cached single-instance page closes the older copies.
/// Main thread only.
class UIBasePage : public UIBase {
public:
    /// Closes through the UI manager (every extension manager's OnClose, then OnClose()).
    void Close() override;
    /// Runs as the page opens; a cached page is reset, shown and brought in front of its siblings.
    virtual void OnOpen();
    /// Runs as the page closes: a non-cached page destroys its object, a cached one hides it.
    virtual void OnClose();

    bool IsCached() const { return m_Cached; }
    bool IsSingleton() const { return m_Singleton; }

    /// Binds UIBase's fields and m_Cached, m_Singleton.
    template <typename T>
    static void BindFields(engine::ComponentType<T>& type) {
        UIBase::BindFields(type);
        type.Field("m_Cached", &UIBasePage::m_Cached);
        type.Field("m_Singleton", &UIBasePage::m_Singleton);
    }

protected:
    bool m_Cached = false;
    bool m_Singleton = true;
};

}  // namespace tindra

#pragma once

#include <map>
#include <string>
#include <vector>

#include "client/ui/IUIExtensionManager.h"
#include "engine/scene/Handle.h"

namespace tindra {

class UIBasePage;

/// The register of open pages by type name, in registration order. Opening a non-cached single-instance
/// page closes the older copies; cached pages stay registered while hidden and are reused. Main thread only.
class UIBasePageManager : public IUIExtensionManager {
public:
    engine::Task<void> BeforeOpen(engine::Handle<UIBase> uiTemplate) override;
    void AfterOpen(UIBase& ui) override;
    void OnClose(UIBase& ui) override;
    void Clear() override;

    /// The first registered page of `name`, or null.
    UIBasePage* FindUI(const std::string& name) const;
    /// The first registered page of `name` that is closed (a hidden cached page), or null.
    UIBasePage* FindCacheUI(const std::string& name) const;

private:
    std::map<std::string, std::vector<engine::Handle<UIBasePage>>, std::less<>> m_Cache;
};

}  // namespace tindra

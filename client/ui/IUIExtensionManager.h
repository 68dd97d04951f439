#pragma once

#include "engine/async/Task.h"
#include "engine/scene/Handle.h"

namespace tindra {

class UIBase;

/// A stage every view open and close passes through, in the UI manager's order. Main thread only.
class IUIExtensionManager {
public:
    virtual ~IUIExtensionManager() = default;
    /// Before a view is instantiated from `uiTemplate` (the loaded template's view component); may wait
    /// across frames and may throw to cancel the open.
    virtual engine::Task<void> BeforeOpen(engine::Handle<UIBase> uiTemplate) = 0;
    /// After the view opened (also for pages adopted from a loaded scene).
    virtual void AfterOpen(UIBase& ui) = 0;
    /// As a page closes, before its own OnClose.
    virtual void OnClose(UIBase& ui) = 0;
    /// A scene replacement dropped every view: forget them.
    virtual void Clear() = 0;
};

}  // namespace tindra

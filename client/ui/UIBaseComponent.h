#pragma once

#include "client/ui/UIBase.h"

namespace tindra {

/// A sub-view placed inside another view; never registered with the UI manager's extension managers.
/// Main thread only.
class UIBaseComponent : public UIBase {
public:
    /// Destroys the sub-view's object.
    void Close() override;
};

}  // namespace tindra

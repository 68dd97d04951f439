#pragma once

#include "client/ui/UIBasePage.h"
#include "engine/Forward.h"

namespace tindra {

/// Base of every page shown as a tab of the main page. Tabs are never hidden when another one is shown;
/// they only move out of view, so their timers keep running. Main thread only.
class UIMainTabPage : public UIBasePage {
public:
    /// The tab comes into view (also as the first tab).
    virtual void OnEnter() { IsCurrentPage = true; }
    /// Another tab is shown instead.
    virtual void OnExit() { IsCurrentPage = false; }

    bool IsCurrentPage = false;
};

/// The tab of a feature that is not built yet: its picture, its title and "Coming soon", all set by the
/// tab's template. Each feature replaces its template with its own page.
class UIComingSoonTab : public UIMainTabPage {
public:
    /// Registers the view.
    static void Register(engine::ComponentRegistry& registry);
};

}  // namespace tindra

/*
 * Passes the registry to the main page's parts and to the page itself. UIConfirmPopup comes from
 * client/ui, not client/ui/main, and UIComingSoonTab has no header of its own name, but both are
 * registered with this group.
 */
#include "client/core/startup/RegisterMainViews.h"

#include "client/ui/UIConfirmPopup.h"
#include "client/ui/main/MainPageBanner.h"
#include "client/ui/main/MainUISingleToggle.h"
#include "client/ui/main/TopBar.h"
#include "client/ui/main/UIMainPage.h"
#include "client/ui/main/UIMainTabPage.h"
#include "client/ui/main/UISideBar.h"

namespace tindra {

void RegisterMainViews(engine::ComponentRegistry& registry) {
    TopBar::Register(registry);
    MainUISingleToggle::Register(registry);
    MainPageBanner::Register(registry);
    UIComingSoonTab::Register(registry);
    UISideBar::Register(registry);
    UIConfirmPopup::Register(registry);
    UIMainPage::Register(registry);
}

}  // namespace tindra

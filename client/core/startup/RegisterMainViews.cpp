#include "client/core/startup/RegisterMainViews.h"

#include "client/ui/main/TopBar.h"
#include "client/ui/main/UIMainPage.h"

namespace tindra {

void RegisterMainViews(engine::ComponentRegistry& registry) {
    TopBar::Register(registry);
    UIMainPage::Register(registry);
}

}  // namespace tindra

#include "client/ui/main/UIMainPage.h"

#include "client/core/startup/RegisterUiViews.h"

namespace tindra {

void UIMainPage::Register(engine::ComponentRegistry& registry) {
    RegisterView<UIMainPage>(registry).Field("topbar", &UIMainPage::topbar);
}

}  // namespace tindra

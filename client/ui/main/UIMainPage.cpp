#include "client/ui/main/UIMainPage.h"

#include "client/ui/RegisterView.h"

namespace tindra {

void UIMainPage::Register(engine::ComponentRegistry& registry) {
    RegisterView<UIMainPage>(registry).Field("topbar", &UIMainPage::topbar);
}

}  // namespace tindra

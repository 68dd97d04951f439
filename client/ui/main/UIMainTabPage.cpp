/*
 * Registers the coming-soon tab's view without binding template fields of its own.
 */
#include "client/ui/main/UIMainTabPage.h"

#include "client/ui/RegisterView.h"

namespace tindra {

void UIComingSoonTab::Register(engine::ComponentRegistry& registry) {
    RegisterView<UIComingSoonTab>(registry);
}

}  // namespace tindra

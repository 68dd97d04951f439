#include "client/core/startup/RegisterUiViews.h"

#include "client/core/startup/RegisterWidgetViews.h"
#include "client/ui/UIManager.h"
#include "client/ui/UITipsPopup.h"
#include "client/ui/UIToastPopup.h"

namespace tindra {

void RegisterUiViews(engine::ComponentRegistry& registry) {
    registry.Register<UIManager>("UIManager");
    UITipsPopup::Register(registry);
    UIToastPopup::Register(registry);
    RegisterWidgetViews(registry);
}

}  // namespace tindra

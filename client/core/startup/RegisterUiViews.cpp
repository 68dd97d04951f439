/*
 * Registers UIManager here under a literal name and without fields, while the two popups register
 * through their own functions.
 */
#include "client/core/startup/RegisterUiViews.h"

#include "client/ui/UIManager.h"
#include "client/ui/UITipsPopup.h"
#include "client/ui/UIToastPopup.h"
#include "engine/assets/ComponentRegistry.h"

namespace tindra {

void RegisterUiViews(engine::ComponentRegistry& registry) {
    registry.Register<UIManager>("UIManager");
    UITipsPopup::Register(registry);
    UIToastPopup::Register(registry);
}

}  // namespace tindra

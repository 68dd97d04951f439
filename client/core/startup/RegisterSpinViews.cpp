/*
 * Passes the registry to the Lucky Spin wheels, rule views and popups, each with its own Register.
 * UIRuleItem, UISpinRulePop and PopupSpinAngle have no header of their own name. UISpinWheelAngel
 * and PopupSpinAngle are spelled differently, so copy each name exactly.
 */
#include "client/core/startup/RegisterSpinViews.h"

#include "client/spin/PopupSpinWheel.h"
#include "client/spin/UICommonSpinPopup.h"
#include "client/spin/UISpin.h"
#include "client/spin/UISpinRulePage.h"
#include "client/spin/UISpinWheel.h"
#include "client/spin/UISpinWheelAngel.h"
#include "client/spin/UISpinWheelLight.h"
#include "client/spin/UIWheelConfigObject.h"

namespace tindra {

void RegisterSpinViews(engine::ComponentRegistry& registry) {
    UIWheelConfigObject::Register(registry);
    UISpinWheelAngel::Register(registry);
    UISpinWheel::Register(registry);
    UISpinWheelLight::Register(registry);
    UIRuleItem::Register(registry);
    UISpinRulePage::Register(registry);
    UISpinRulePop::Register(registry);
    UISpin::Register(registry);
    PopupSpinAngle::Register(registry);
    PopupSpinWheel::Register(registry);
    UICommonSpinPopup::Register(registry);
}

}  // namespace tindra

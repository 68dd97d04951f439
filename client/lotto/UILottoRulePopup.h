#pragma once

#include <string>

#include "client/ui/UIBasePage.h"
#include "client/ui/UIBasePopup.h"
#include "engine/Forward.h"
#include "engine/async/Task.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"  // before Toggle.h, which needs it whole

namespace tindra {

/// The prize table shown on the first visit of the lotto, with a "do not show again" toggle. Its
/// template is not a queued popup: it opens inside the lotto tab while that tab may be off screen, and
/// must not hold back the popups that queue on a first start.
class UILottoRulePopup : public UIBasePopup {
public:
    engine::Handle<engine::Button> ContinueBtn;
    engine::Handle<engine::Toggle> BtnShowRule;
    engine::Handle<engine::Text> RuleContent;

    /// Opens the popup under `parent`; completes once it is open.
    static engine::Task<void> Show(engine::Handle<engine::GameObject> parent);
    static void Register(engine::ComponentRegistry& registry);

protected:
    void OnOpen() override;

private:
    void OnContinueClick();
};

/// The prize table page: one row per level, highest first.
class UILottoRulePage : public UIBasePage {
public:
    engine::Handle<engine::Button> closeBtn;
    std::string RuleItem;  // the row template's path
    engine::Handle<engine::GameObject> RuleList;
    engine::Handle<engine::Text> LblRuleInfo;

    /// Opens the page, fire and forget.
    static void Open();
    static void Register(engine::ComponentRegistry& registry);

protected:
    void OnOpen() override;

private:
    static engine::Task<void> OpenAsync();
};

}  // namespace tindra

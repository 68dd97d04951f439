#pragma once

#include <string>

#include "client/ui/UIBaseComponent.h"
#include "client/ui/UIBasePage.h"
#include "engine/Forward.h"
#include "engine/async/Task.h"
#include "engine/core/Subscription.h"
#include "engine/scene/Handle.h"

namespace tindra {

/// One odds row of the rules page.
class UIRuleItem : public UIBaseComponent {
public:
    static void Register(engine::ComponentRegistry& registry);
    void InitRuleItem(const std::string& title, const std::string& value, const std::string& rate);

    engine::Handle<engine::Text> LblTitle, LblValue, LblRate;
};

/// The Lucky Spin rules: how to spin, the prizes, and one row per slot with its published chance.
class UISpinRulePage : public UIBasePage {
public:
    static void Register(engine::ComponentRegistry& registry);
    /// Opens the page (from the question-mark button).
    static engine::Task<void> Open();

    engine::Handle<engine::Button> closeBtn;
    /// Template path of one odds row.
    std::string RuleItem;
    engine::Handle<engine::GameObject> RuleList;
    engine::Handle<engine::Text> LblRuleInfo;

protected:
    void Awake() override;

private:
    engine::Subscription m_Close;
    double m_LastClose = -1;
};

/// A rules popup with the text its view holds; nothing in the screens opens it.
class UISpinRulePop : public UIBasePage {
public:
    static void Register(engine::ComponentRegistry& registry);
    /// Opens the popup.
    static engine::Task<void> Open();

    engine::Handle<engine::Button> closeBtn;

protected:
    void Awake() override;

private:
    engine::Subscription m_Close;
    double m_LastClose = -1;
};

}  // namespace tindra

#pragma once

#include "client/mall/CashOutEntry.h"
#include "client/ui/UIBasePage.h"
#include "client/ui/main/UIMainTabPage.h"
#include "engine/Forward.h"
#include "engine/scene/Handle.h"

namespace tindra {

/// The cash-out entry page: the balance against the PayPal minimum; "Redeem" opens the form, "Win More"
/// closes the page for the scratch tab. Template "Prefabs/UI/UISideBarMall". Main thread only.
class UISideBarMall : public UIBasePage {
public:
    static void Register(engine::ComponentRegistry& registry);

    engine::Handle<engine::Text> balanceText;
    engine::Handle<engine::Text> descText;
    engine::Handle<engine::Button> nextButton;
    engine::Handle<engine::Text> nextText;
    engine::Handle<engine::Button> backButton;
    CashOutEntry entry;

protected:
    void Awake() override;
    void OnDestroy() override;
};

/// The cash-out entry as a tab: it asks for the options without blocking, "Win More" only switches to
/// the scratch tab, and two more buttons open the catalogue and the records. Template
/// "Prefabs/UI/UITabMall". Main thread only.
class UITabMall : public UIMainTabPage {
public:
    static void Register(engine::ComponentRegistry& registry);

    engine::Handle<engine::Text> balanceText;
    engine::Handle<engine::Text> descText;
    engine::Handle<engine::Button> nextButton;
    engine::Handle<engine::Text> nextText;
    engine::Handle<engine::Button> productListButton;
    engine::Handle<engine::Button> recordListButton;
    CashOutEntry entry;

protected:
    void Awake() override;
    void OnDestroy() override;
};

}  // namespace tindra

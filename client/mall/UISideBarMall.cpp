/*
 * Wires two cash-out views, a closable page and a main tab, to a `CashOutEntry` each. `Awake`
 * hooks up the view's own buttons, then starts the entry's task on four widgets, with options that
 * set the two views apart. `OnDestroy` stops the entry before the base class cleans up.
 */
#include "client/mall/UISideBarMall.h"

#include "client/mall/MallPages.h"
#include "client/ui/RegisterView.h"
#include "client/ui/UIExtension.h"
#include "engine/ui/Button.h"

namespace tindra {

void UISideBarMall::Awake() {
    // A button that does not resolve is skipped, and the rest of the set-up still runs.
    if (auto* button = backButton.Get())
        UIExtension::AddButtonClickListenner(
            *button, [this] { Close(); }, *this);
    // The callback looks the page up when it runs: if the page is gone, closing is skipped but the
    // switch still happens.
    engine::Handle<UISideBarMall> self(this);
    StartTask(entry.Begin({balanceText, descText, nextButton, nextText},
                          {.provisionalLabel = true, .block = true, .winMore = [self] {
                               if (auto* page = self.Get()) page->Close();
                               MallPages::SwitchToScratch();
                           }}));
}

void UISideBarMall::OnDestroy() {
    entry.Stop();
    UIBasePage::OnDestroy();
}

void UISideBarMall::Register(engine::ComponentRegistry& registry) {
    RegisterView<UISideBarMall>(registry)
        .Field("balanceText", &UISideBarMall::balanceText)
        .Field("descText", &UISideBarMall::descText)
        .Field("nextButton", &UISideBarMall::nextButton)
        .Field("nextText", &UISideBarMall::nextText)
        .Field("backButton", &UISideBarMall::backButton);
}

void UITabMall::Awake() {
    if (auto* button = productListButton.Get())
        UIExtension::AddButtonClickListenner(
            *button, [] { MallPages::OpenProductList(); }, *this);
    if (auto* button = recordListButton.Get())
        UIExtension::AddButtonClickListenner(
            *button, [] { MallPages::OpenRecordList(); }, *this);
    // The callback captures nothing, so it does not depend on this tab still existing.
    StartTask(entry.Begin(
        {balanceText, descText, nextButton, nextText},
        {.provisionalLabel = false, .block = false, .winMore = [] { MallPages::SwitchToScratch(); }}));
}

void UITabMall::OnDestroy() {
    entry.Stop();
    UIMainTabPage::OnDestroy();
}

void UITabMall::Register(engine::ComponentRegistry& registry) {
    // `entry` is not registered: `Awake` hands it these handles, so they must be bound by then.
    RegisterView<UITabMall>(registry)
        .Field("balanceText", &UITabMall::balanceText)
        .Field("descText", &UITabMall::descText)
        .Field("nextButton", &UITabMall::nextButton)
        .Field("nextText", &UITabMall::nextText)
        .Field("productListButton", &UITabMall::productListButton)
        .Field("recordListButton", &UITabMall::recordListButton);
}

}  // namespace tindra

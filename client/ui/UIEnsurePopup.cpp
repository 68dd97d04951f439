#include "client/ui/UIEnsurePopup.h"

#include <utility>

#include "client/sdk/AdsButton.h"
#include "client/ui/RegisterView.h"
#include "client/ui/UIExtension.h"
#include "engine/ui/Button.h"

namespace tindra {

void UIEnsurePopup::Show(std::function<void()> onRecieve, std::function<void()> onDiscard) {
    OnRecieve = std::move(onRecieve);
    OnGiveup = std::move(onDiscard);
}

void UIEnsurePopup::Awake() {
    if (auto* button = buttonGiveup.Get())
        UIExtension::AddButtonClickListenner(
            *button, [this] { OnGiveupClicked(); }, *this);
    if (auto* adButton = rvButton.Get()) {
        // The ad button is a child: it goes with this popup, but its callbacks run from the ad drain, so
        // they check the popup is still there.
        engine::Handle<UIEnsurePopup> self(this);
        adButton->OnAdRewarded = [self] {
            if (auto* popup = self.Get()) popup->OnAdRewarded();
        };
        adButton->OnNotReady = [self] {
            if (auto* popup = self.Get(); popup != nullptr && !popup->IsClosed()) popup->Close();
        };
    }
    AwakeAnimation();
}

void UIEnsurePopup::OnGiveupClicked() {
    if (IsClosed()) return;
    if (OnGiveup) OnGiveup();
    Close();
}

void UIEnsurePopup::OnAdRewarded() {
    if (IsClosed()) return;
    if (OnRecieve) OnRecieve();
    Close();
}

void UIEnsurePopup::Register(engine::ComponentRegistry& registry) {
    RegisterView<UIEnsurePopup>(registry)
        .Field("buttonRecieve", &UIEnsurePopup::buttonRecieve)
        .Field("buttonGiveup", &UIEnsurePopup::buttonGiveup)
        .Field("rvButton", &UIEnsurePopup::rvButton);
}

}  // namespace tindra

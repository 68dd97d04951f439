#pragma once

#include <functional>

#include "client/ui/UIBasePopup.h"
#include "engine/Forward.h"
#include "engine/scene/Handle.h"

namespace tindra {

class AdsButton;

/// The confirmation popup: watch a rewarded video to receive, or give up. Give up runs OnGiveup and
/// closes; the video paying out runs OnRecieve and closes; a video not ready closes it (the ad button
/// opens the tips popup). Stays open on the back key. Template "Prefabs/UI/UIEnsurePopup". Main thread.
class UIEnsurePopup : public UIBasePopup {
public:
    using UIBasePopup::Show;
    /// Sets the two callbacks on the open popup; either may be empty.
    void Show(std::function<void()> onRecieve, std::function<void()> onDiscard);

    /// Registers the view and its fields for templates.
    static void Register(engine::ComponentRegistry& registry);

    std::function<void()> OnRecieve;
    std::function<void()> OnGiveup;
    /// Kept from the layout; has no handler of its own.
    engine::Handle<engine::Button> buttonRecieve;
    engine::Handle<engine::Button> buttonGiveup;
    engine::Handle<AdsButton> rvButton;

protected:
    void Awake() override;
    void OnBackKey() override {}

private:
    void OnGiveupClicked();
    void OnAdRewarded();
};

}  // namespace tindra

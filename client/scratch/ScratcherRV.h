#pragma once

#include <vector>

#include "engine/Forward.h"
#include "engine/async/Task.h"
#include "engine/core/Subscription.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace tindra {

class AdsButton;
class UIEnsurePopup;
class UIScratcher;

/// The scratch tab's ad panel: the rewarded-video card (watch or discard), the lucky bonus that makes a
/// video card free, and the daily easter egg. The video buttons pay out only while the tab is in front
/// and their panel is shown. Main thread only.
class ScratcherRV : public engine::Component {
public:
    engine::Handle<engine::GameObject> main;
    engine::Handle<engine::Button> buttonDiscard;
    engine::Handle<engine::Button> buttonWatch;
    engine::Handle<engine::GameObject> easterEgg;
    engine::Handle<AdsButton> buttonEasterEgg;
    engine::Handle<UIScratcher> parentPage;
    engine::Handle<AdsButton> rvCardButton;

    static constexpr int kBonusLeadInMs = 2500;
    static constexpr int kBonusShownMs = 1300;

    /// The card's video paid out: the card becomes free.
    void OnCardRVFinish();
    /// The player gave the video card up.
    void Discard();
    /// The easter-egg video paid out.
    void OnEasterEggRVFinished();

    static void Register(engine::ComponentRegistry& registry);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void ShowPanel(engine::Handle<engine::GameObject>& panel, bool shown);
    void BindVideoButtons();
    bool TabInFront() const;
    void OpenDiscardConfirmation();
    engine::Task<void> PlayLuckyBonus();

    bool m_BounusCancel = false;
    engine::Handle<UIEnsurePopup> m_Pop;
    std::vector<engine::Subscription> m_Subscriptions;
};

}  // namespace tindra

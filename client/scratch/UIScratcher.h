#pragma once

#include <vector>

#include "client/ui/main/UIMainTabPage.h"
#include "engine/Forward.h"
#include "engine/core/Subscription.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Vector2.h"

namespace tindra {

class ScratcherMaskController;
class ScratcherResultController;
class ScratcherRV;

/// The scratch tab: frames the card with the cards left, the time to the next refresh and, when the
/// cards are used up, the cool-down; a preparing picture while a card is built and a screen cover while
/// a video is pending or no card is left. The card flow starts the first time the tab comes into view.
/// Main thread only.
class UIScratcher : public UIMainTabPage {
public:
    engine::Handle<engine::Text> textCount;
    engine::Handle<engine::Text> textTomorrowCountdown;
    engine::Handle<engine::Text> textRestoreCountdown;
    engine::Handle<ScratcherRV> rvComponent;
    /// The screen cover over the card area.
    engine::Handle<engine::GameObject> mask;
    engine::Handle<engine::GameObject> prepareObject;
    /// The card with its cells and covers; switched on once this tab has started the card flow.
    engine::Handle<engine::GameObject> card;
    engine::Handle<ScratcherMaskController> maskController;
    engine::Handle<ScratcherResultController> resultController;

    /// Font growth while won cards are counted in; one card per step.
    static constexpr int kCountUpFontGrowth = 20;
    static constexpr int kCountUpStepMs = 50;

    static void Register(engine::ComponentRegistry& registry);

    void OnEnter() override;

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void ShowPrepare(bool shown);
    void ShowMask(bool shown);
    void ShowRestoreCountdown(bool shown);
    void ResetAndShowMask();
    engine::Task<void> CountUp(int add);

    engine::Vector2 m_MaskStartPosition;
    bool m_Started = false;  // this tab started the card flow and builds its cards
    std::vector<engine::Subscription> m_Subscriptions;
};

}  // namespace tindra

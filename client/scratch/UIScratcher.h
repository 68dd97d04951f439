#pragma once

#include <vector>

#include "client/ui/main/UIMainTabPage.h"
#include "engine/Forward.h"
#include "engine/core/Subscription.h"
#include "engine/scene/Handle.h"

namespace tindra {

class ScratcherItem;
class ScratcherMask;
struct ScratcherResult;

/// The scratch tab: the card's 3 x 3 cells, the cover over them and the cards left. The card flow starts
/// the first time the tab comes into view with cards to play, so pages that never show it exchange
/// nothing. Main thread only.
class UIScratcher : public UIMainTabPage {
public:
    static constexpr int kCells = 9;
    static constexpr float kCoverSize = 480;

    static void Register(engine::ComponentRegistry& registry);

    void OnEnter() override;

    engine::Handle<engine::Text> textCount;
    engine::Handle<engine::GameObject> cardRoot;
    engine::Handle<ScratcherMask> mask;
    std::vector<engine::Handle<ScratcherItem>> items;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void BuildViews();
    void ShowCard(const ScratcherResult& result);
    void MakeCover();

    bool m_Started = false;  // this tab started the card flow and builds its cards
    std::vector<engine::Subscription> m_Subscriptions;
};

}  // namespace tindra

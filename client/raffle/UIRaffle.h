#pragma once

#include <string>

#include "client/ui/main/UIMainTabPage.h"
#include "engine/Forward.h"
#include "engine/core/Subscription.h"
#include "engine/scene/Handle.h"
#include "engine/ui/ScrollRect.h"

namespace tindra {

/// The raffle tab: one cell per raffle in a scrolling list. It stays alive while other tabs show, so
/// the cells keep counting and drawing; it rebuilds when RaffleData is refilled (a login or a binding).
class UIRaffle : public UIMainTabPage {
public:
    static void Register(engine::ComponentRegistry& registry);

    /// Rebuilds the cells from RaffleData.
    void Refresh();

    std::string cellTemplate;
    engine::Handle<engine::GameObject> contentObject;
    engine::Handle<engine::ScrollRect> scrollView;

protected:
    void Start() override;

private:
    engine::Subscription m_refilled;
};

}  // namespace tindra

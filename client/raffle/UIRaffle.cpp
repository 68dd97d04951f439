/*
 * Fills the raffle tab with cells made from one template. Start builds the list and subscribes to
 * RaffleData's refill event, which builds it again from scratch. The cells get just their settings
 * here and look up tickets and draw times themselves.
 */
#include "client/raffle/UIRaffle.h"

#include <algorithm>

#include "client/raffle/RaffleData.h"
#include "client/raffle/UIRaffleCell.h"
#include "client/ui/RegisterView.h"
#include "engine/assets/Resources.h"
#include "engine/assets/ViewTemplate.h"
#include "engine/core/Log.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/ScrollRect.h"

namespace tindra {

void UIRaffle::Start() {
    UIMainTabPage::Start();
    m_refilled = RaffleData::Instance().OnRefilled.Subscribe([this] { Refresh(); });
    Refresh();
}

void UIRaffle::Refresh() {
    engine::GameObject* content = contentObject.Get();
    if (content == nullptr) return;
    // Detaching a cell is what lowers the child count, so the loop ends no matter when Destroy
    // takes effect.
    while (content->ChildCount() > 0) {
        engine::GameObject& old = content->Child(content->ChildCount() - 1);
        old.SetParent(nullptr);
        engine::Destroy(&old);
    }
    const RaffleData& data = RaffleData::Instance();
    auto cell = cellTemplate.empty() ? nullptr : engine::Resources::LoadTemplate(cellTemplate);
    // The old cells are already gone at this point, so a missing template leaves the list empty
    // until a later Refresh.
    if (cell == nullptr) {
        engine::Debug::LogError("raffle cell template " + cellTemplate + " is missing");
        return;
    }
    // A cell needs both its settings and a place in the item list.
    const std::size_t count = std::min(data.raffleItems.size(), data.raffleConfigs.size());
    // With 4 items and 3 settings this makes 3 cells.
    for (std::size_t i = 0; i < count; ++i) {
        engine::GameObject* created = cell->Instantiate(engine::Handle<engine::GameObject>(content)).Get();
        if (auto* shown = created ? created->GetComponent<UIRaffleCell>() : nullptr)
            shown->SetRaffleConfig(data.raffleConfigs[i]);
    }
}

void UIRaffle::Register(engine::ComponentRegistry& registry) {
    RegisterView<UIRaffle>(registry)
        .Field("cellTemplate", &UIRaffle::cellTemplate)
        .Field("contentObject", &UIRaffle::contentObject)
        .Field("scrollView", &UIRaffle::scrollView);
}

}  // namespace tindra

/*
 * Turns a finished card result into filled grid cells. The data-update event reaches ShowResult,
 * which gets a list of cell contents from LayOutCard; UpdateResult deals these out at random,
 * waits for the cells' updates and raises OnItemUpdateFinish. Other events hide the grid, and
 * OnRenderFinish shows it again. Awake must have gathered the cells before a result arrives,
 * because their number goes into the layout.
 */
#include "client/scratch/ScratcherResultController.h"

#include <random>

#include "client/scratch/ScratcherEventSystems.h"
#include "client/scratch/ScratcherItem.h"
#include "client/scratch/ScratcherLayout.h"
#include "client/scratch/ScratcherResultCreater.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/async/WhenAll.h"
#include "engine/scene/GameObject.h"

namespace tindra {

void ScratcherResultController::Awake() {
    // Inactive children are gathered too, so cells that start out hidden still get their place in
    // the list.
    if (engine::GameObject* content = itemsContent.Get())
        for (ScratcherItem* item :
             content->GetComponentsInChildren<ScratcherItem>(engine::InactiveObjects::Include))
            m_ScratcherItems.emplace_back(item);
    using E = ScratcherEventSystems;
    for (engine::Event<>* hide : {&E::OnWillGet, &E::OnScratchSuccess, &E::OnDiscard})
        m_Subscriptions.push_back(hide->Subscribe([this] { ShowItems(false); }));
    m_Subscriptions.push_back(E::OnRenderFinish.Subscribe([this] { ShowItems(true); }));
    m_Subscriptions.push_back(E::OnScratcherDataUpdateFinish.Subscribe(
        [this](const ScratcherResult& result) { ShowResult(result); }));
}

void ScratcherResultController::OnDestroy() {
    m_Subscriptions.clear();
}

void ScratcherResultController::ShowResult(const ScratcherResult& result) {
    m_DataList = LayOutCard(result, m_ScratcherItems.size(), ScratcherResultCreater::Instance());
    StartTask(UpdateResult());
}

engine::Task<void> ScratcherResultController::UpdateResult() {
    static std::mt19937 generator{std::random_device{}()};
    std::vector<engine::Task<void>> updates;
    for (const engine::Handle<ScratcherItem>& cell : m_ScratcherItems) {
        // Contents are drawn without replacement: with three entries left the index is 0 to 2, and
        // erasing the chosen one leaves 0 to 1 for the next cell. The empty check must come before
        // the draw, since size() - 1 would wrap round to a huge number.
        if (m_DataList.empty()) break;
        std::size_t j = std::uniform_int_distribution<std::size_t>(0, m_DataList.size() - 1)(generator);
        if (ScratcherItem* item = cell.Get()) updates.push_back(item->UpdateData(m_DataList[j]));
        m_DataList.erase(m_DataList.begin() + static_cast<std::ptrdiff_t>(j));
    }
    co_await engine::WhenAll(std::move(updates));
    ScratcherEventSystems::OnItemUpdateFinish.Raise();
}

void ScratcherResultController::ShowItems(bool shown) {
    if (engine::GameObject* items = goItems.Get()) items->SetActive(shown);
}

void ScratcherResultController::Register(engine::ComponentRegistry& registry) {
    registry.Register<ScratcherResultController>("ScratcherResultController")
        .Field("itemsContent", &ScratcherResultController::itemsContent)
        .Field("goItems", &ScratcherResultController::goItems);
}

}  // namespace tindra

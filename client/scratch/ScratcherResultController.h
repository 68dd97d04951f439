#pragma once

#include <vector>

#include "client/scratch/ScratcherItemData.h"
#include "engine/Forward.h"
#include "engine/core/Subscription.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace tindra {

class ScratcherItem;
struct ScratcherResult;

/// Lays each card out on the grid: the cells' contents are shuffled onto the cells, and the grid is
/// hidden whenever its card goes so the player never sees cells without their cover. Main thread only.
class ScratcherResultController : public engine::Component {
public:
    engine::Handle<engine::GameObject> itemsContent;
    engine::Handle<engine::GameObject> goItems;

    void ShowResult(const ScratcherResult& result);
    const std::vector<engine::Handle<ScratcherItem>>& Items() const { return m_ScratcherItems; }

    static void Register(engine::ComponentRegistry& registry);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::Task<void> UpdateResult();
    void ShowItems(bool shown);

    std::vector<engine::Handle<ScratcherItem>> m_ScratcherItems;
    std::vector<ScratcherItemData> m_DataList;
    std::vector<engine::Subscription> m_Subscriptions;
};

}  // namespace tindra

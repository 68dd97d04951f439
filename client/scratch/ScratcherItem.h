#pragma once

#include "client/scratch/ScratcherItemData.h"
#include "engine/Forward.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace tindra {

/// One cell of the card: its symbol and, for prize cells, the prize text; decoys are grey.
class ScratcherItem : public engine::Component {
public:
    engine::Handle<engine::Text> symbolText;
    engine::Handle<engine::Text> rewardText;
    engine::Handle<engine::Image> background;

    void SetData(const ScratcherItemData& data);
    const ScratcherItemData& Data() const { return m_Data; }

    /// A cell with its views under `parent`.
    static ScratcherItem& Create(engine::GameObject& parent, int index);
    static void Register(engine::ComponentRegistry& registry);

private:
    ScratcherItemData m_Data;
};

}  // namespace tindra

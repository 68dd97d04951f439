#pragma once

#include "client/scratch/ScratcherItemData.h"
#include "engine/Forward.h"
#include "engine/async/Task.h"
#include "engine/render/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/tween/Sequence.h"

namespace tindra {

/// One cell of the card: its symbol (grey for decoys, pulsing for the lucky symbol) or, for prize
/// cells, the pulsing prize with the dollar sign for cash. Main thread only.
class ScratcherItem : public engine::Component {
public:
    engine::Handle<engine::Image> icon;
    engine::Handle<engine::GameObject> dollarIcon;
    engine::Handle<engine::GameObject> goReward;
    engine::Handle<engine::Text> textCount;
    engine::Color coinColor{1, 0.85f, 0.2f, 1};
    engine::Color cashColor{0.3f, 0.85f, 0.4f, 1};

    /// Shows `data` and waits for the symbol's picture.
    engine::Task<void> UpdateData(ScratcherItemData data);
    const ScratcherItemData& Data() const { return m_Data; }
    /// A pulse runs on the prize group or on the symbol.
    bool IsPulsing() const;

    static void Register(engine::ComponentRegistry& registry);

private:
    void SetState();
    engine::Task<void> UpdateIcon();

    ScratcherItemData m_Data;
    engine::Sequence m_RewardTween;
    engine::Sequence m_IconTween;
};

}  // namespace tindra

#include "client/scratch/ScratcherItem.h"

#include <string>

#include "client/scratch/ScratcherLayout.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/render/Color.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace tindra {

namespace {

engine::Text& AddLabel(engine::GameObject& parent, const char* name, engine::Vector2 position, int size) {
    engine::GameObject& object = parent.CreateChild(name);
    object.Transform().SetSizeDelta({140, 60});
    object.Transform().SetAnchoredPosition(position);
    auto& text = object.AddComponent<engine::Text>();
    text.SetFontSize(size);
    text.SetRaycastTarget(false);
    return text;
}

}  // namespace

ScratcherItem& ScratcherItem::Create(engine::GameObject& parent, int index) {
    engine::GameObject& cell = parent.CreateChild("ScratcherItem" + std::to_string(index));
    auto& image = cell.AddComponent<engine::Image>();
    image.SetRaycastTarget(false);
    auto& item = cell.AddComponent<ScratcherItem>();
    item.background = engine::Handle<engine::Image>(&image);
    item.symbolText = engine::Handle<engine::Text>(&AddLabel(cell, "symbol", {0, 20}, 30));
    item.rewardText = engine::Handle<engine::Text>(&AddLabel(cell, "reward", {0, -35}, 24));
    return item;
}

void ScratcherItem::SetData(const ScratcherItemData& data) {
    m_Data = data;
    const bool decoy = data.awardType == E_ScratcherAwardType::Normal;
    const engine::Color ink =
        decoy ? engine::Color{0.55f, 0.55f, 0.55f, 1} : engine::Color{0.2f, 0.1f, 0.4f, 1};
    if (engine::Text* symbol = symbolText.Get()) {
        symbol->SetText(data.viewData.theme + " " + std::to_string(data.viewData.index));
        symbol->SetColor(ink);
    }
    if (engine::Text* reward = rewardText.Get()) {
        const bool prize =
            data.awardType == E_ScratcherAwardType::Cash || data.awardType == E_ScratcherAwardType::Coin;
        std::string text = prize ? PrizeText(data) : std::string();
        if (data.awardType == E_ScratcherAwardType::Cash) text = "$" + text;
        reward->SetText(text);
        reward->SetColor(ink);
    }
    if (engine::Image* image = background.Get())
        image->SetColor(decoy ? engine::Color{0.92f, 0.92f, 0.92f, 1} : engine::Color{1, 0.95f, 0.7f, 1});
}

void ScratcherItem::Register(engine::ComponentRegistry& registry) {
    registry.Register<ScratcherItem>("ScratcherItem")
        .Field("symbolText", &ScratcherItem::symbolText)
        .Field("rewardText", &ScratcherItem::rewardText)
        .Field("background", &ScratcherItem::background);
}

}  // namespace tindra

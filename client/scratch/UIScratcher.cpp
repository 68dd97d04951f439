#include "client/scratch/UIScratcher.h"

#include <string>

#include "client/rewards/RewardManager.h"
#include "client/scratch/ScratcherController.h"
#include "client/scratch/ScratcherData.h"
#include "client/scratch/ScratcherEventSystems.h"
#include "client/scratch/ScratcherInputController.h"
#include "client/scratch/ScratcherItem.h"
#include "client/scratch/ScratcherLayout.h"
#include "client/scratch/ScratcherMask.h"
#include "client/scratch/ScratcherResultCreater.h"
#include "client/ui/RegisterView.h"
#include "engine/render/Color.h"
#include "engine/render/Texture.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"

namespace tindra {

namespace {

// A silver cover with a lighter diagonal sheen, so scratched areas stand out.
std::shared_ptr<engine::Texture> CoverPicture(int size) {
    std::vector<engine::Rgba8> pixels(static_cast<std::size_t>(size) * size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const bool sheen = ((x + y) / 24) % 4 == 0;
            const std::uint8_t v = sheen ? 205 : 175;
            pixels[static_cast<std::size_t>(y) * size + x] = {v, v, static_cast<std::uint8_t>(v + 15), 255};
        }
    return engine::Texture::FromPixels(size, size, std::move(pixels));
}

}  // namespace

void UIScratcher::Register(engine::ComponentRegistry& registry) {
    RegisterView<UIScratcher>(registry);
}

void UIScratcher::Awake() {
    UIMainTabPage::Awake();
    BuildViews();
    using E = ScratcherEventSystems;
    m_Subscriptions.push_back(E::OnScratcherDataUpdateFinish.Subscribe([this](const ScratcherResult& r) {
        if (m_Started) ShowCard(r);
    }));
    m_Subscriptions.push_back(E::OnScratchReady.Subscribe([this] {
        if (ScratcherMask* cover = mask.Get(); cover && m_Started) cover->StartScratch();
    }));
    m_Subscriptions.push_back(ScratcherData::Instance().ViewCount().Subscribe([this](int count) {
        if (engine::Text* text = textCount.Get()) text->SetText(std::to_string(count));
    }));
}

void UIScratcher::OnDestroy() {
    m_Subscriptions.clear();
    if (RewardManager::scratchCountTarget.Get() == (textCount.Get() ? &textCount.Get()->Owner() : nullptr))
        RewardManager::scratchCountTarget = {};
    UIMainTabPage::OnDestroy();
}

void UIScratcher::OnEnter() {
    UIMainTabPage::OnEnter();
    if (m_Started || ScratcherData::Instance().Count().Value() <= 0) return;
    ScratcherController* controller = ScratcherController::Instance();
    if (controller == nullptr) return;
    // Whoever started the card flow builds its cards.
    m_Started = controller->Init();
}

void UIScratcher::BuildViews() {
    engine::GameObject& root = Owner();
    engine::GameObject* card = root.FindChild("card");
    if (card == nullptr) card = &root.CreateChild("card");
    // The placeholder's pictures and texts give way to the card.
    for (std::size_t i = 0; i < card->ChildCount(); ++i) card->Child(i).SetActive(false);
    cardRoot = engine::Handle<engine::GameObject>(card);

    engine::GameObject& grid = card->CreateChild("grid");
    grid.Transform().SetSizeDelta({kCoverSize, kCoverSize});
    grid.Transform().SetAnchoredPosition({0, -40});
    auto& layout = grid.AddComponent<engine::GridLayoutGroup>();
    layout.SetCellSize({150, 150});
    layout.SetSpacing({15, 15});
    layout.SetConstraint(engine::GridLayoutGroup::Constraint::FixedColumnCount);
    layout.SetConstraintCount(3);
    for (int i = 0; i < kCells; ++i) items.emplace_back(&ScratcherItem::Create(grid, i));

    engine::GameObject& count = card->CreateChild("textCount");
    count.Transform().SetSizeDelta({300, 60});
    count.Transform().SetAnchoredPosition({0, 270});
    auto& text = count.AddComponent<engine::Text>();
    text.SetFontSize(40);
    text.SetColor({1, 1, 1, 1});
    text.SetRaycastTarget(false);
    text.SetText(std::to_string(ScratcherData::Instance().ViewCount().Value()));
    textCount = engine::Handle<engine::Text>(&text);
    RewardManager::scratchCountTarget = engine::Handle<engine::GameObject>(&count);
}

void UIScratcher::ShowCard(const ScratcherResult& result) {
    std::vector<ScratcherItemData> cells =
        LayOutCard(result, items.size(), ScratcherResultCreater::Instance());
    for (std::size_t i = 0; i < items.size() && i < cells.size(); ++i)
        if (ScratcherItem* item = items[i].Get()) item->SetData(cells[i]);
    MakeCover();
    ScratcherEventSystems::OnItemUpdateFinish.Raise();
    ScratcherEventSystems::OnRenderFinish.Raise();
}

void UIScratcher::MakeCover() {
    engine::GameObject* card = cardRoot.Get();
    if (card == nullptr) return;
    if (ScratcherMask* old = mask.Get()) engine::Destroy(&old->Owner());
    engine::GameObject& cover = card->CreateChild("ScratcherMask");
    cover.Transform().SetSizeDelta({kCoverSize, kCoverSize});
    cover.Transform().SetPivot({0, 0});
    cover.Transform().SetAnchoredPosition({-kCoverSize / 2, -40 - kCoverSize / 2});
    auto& image = cover.AddComponent<engine::RawImage>();
    auto& input = cover.AddComponent<ScratcherInputController>();
    input.Target = engine::Handle<engine::GameObject>(&cover);
    auto& m = cover.AddComponent<ScratcherMask>();
    m.mainRect = engine::Handle<engine::GameObject>(&cover);
    m.mainImg = engine::Handle<engine::RawImage>(&image);
    m.UpdateImage(*CoverPicture(static_cast<int>(kCoverSize)));
    engine::Handle<ScratcherMask> self(&m);
    m_Subscriptions.push_back(m.OnScratchFinish.Subscribe([self] {
        if (ScratcherMask* done = self.Get()) engine::Destroy(&done->Owner());
        ScratcherEventSystems::OnScratchSuccess.Raise();
    }));
    mask = self;
}

}  // namespace tindra

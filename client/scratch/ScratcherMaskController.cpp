/*
 * Builds the cover for each new card and retires the one before it. Card data fills in the
 * switched-off cover scene and starts UpdateMask, which creates the cover object, gives it a plain
 * background and has RenderMaskImage replace that with the rendered scene. Strokes are accepted
 * later, when OnScratchReady arrives. m_ScratcherMask holds the current cover and m_OldMask the
 * one on its way out, which DestroyOldAsync throws off. The tasks wait between steps, so they
 * check through handles that a cover still exists before using it again.
 */
#include "client/scratch/ScratcherMaskController.h"

#include <algorithm>
#include <cmath>

#include "client/core/Utility.h"
#include "client/scratch/ScratcherEventSystems.h"
#include "client/scratch/ScratcherInputController.h"
#include "client/scratch/ScratcherLayout.h"
#include "client/scratch/ScratcherMask.h"
#include "client/scratch/ScratcherResult.h"
#include "client/scratch/ScratcherUtils.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Resources.h"
#include "engine/async/Awaitables.h"
#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"

namespace tindra {

namespace {

constexpr float kReferenceWidth = 720;
constexpr float kReferenceHeight = 1280;

// The centred region of `source`, opaque: only scratched pixels may count as cleared.
std::shared_ptr<engine::Texture> CentredOpaqueRegion(const engine::Texture& source, int width, int height) {
    // Keeps at least one pixel and keeps the reads below inside the source, even if the requested
    // size is 0 or larger than the render target.
    width = std::clamp(width, 1, source.Width());
    height = std::clamp(height, 1, source.Height());
    // A region 900 wide in a source 1080 wide starts at column 90, leaving 90 columns on either
    // side.
    const int left = (source.Width() - width) / 2;
    const int top = (source.Height() - height) / 2;
    std::vector<engine::Rgba8> pixels(static_cast<std::size_t>(width) * height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            engine::Rgba8 pixel = source.At(left + x, top + y);
            pixel.a = 255;
            pixels[static_cast<std::size_t>(y) * width + x] = pixel;
        }
    return engine::Texture::FromPixels(width, height, std::move(pixels));
}

// Climbs the parent chain to the root; an object without a parent is its own root.
engine::GameObject& TopMost(engine::GameObject& object) {
    engine::GameObject* top = &object;
    while (top->Parent() != nullptr) top = top->Parent();
    return *top;
}

}  // namespace

void ScratcherMaskController::Awake() {
    m_CanvasGroup = engine::Handle<engine::CanvasGroup>(Owner().GetComponent<engine::CanvasGroup>());
    // The cover scene sits at the screen's centre, where the render target's centred region is read.
    if (engine::GameObject* scene = renderCamera.Get()) {
        scene->SetParent(&TopMost(Owner()));
        scene->Transform().SetAnchorMin({0.5f, 0.5f});
        scene->Transform().SetAnchorMax({0.5f, 0.5f});
        scene->Transform().SetAnchoredPosition({0, 0});
        scene->SetActive(false);
    }
    using E = ScratcherEventSystems;
    // The current cover becomes the old one first, because DestroyOldAsync works on m_OldMask
    // alone. With no current cover the handle is empty and the task ends at once.
    auto replaceCurrent = [this] {
        m_OldMask = m_ScratcherMask;
        StartTask(DestroyOldAsync());
    };
    m_Subscriptions.push_back(E::OnWillGet.Subscribe(replaceCurrent));
    m_Subscriptions.push_back(E::OnDiscarded.Subscribe(replaceCurrent));
    // No reassignment is needed here: a finished cover was already put in m_OldMask by the
    // OnScratchFinish handler in UpdateMask.
    m_Subscriptions.push_back(E::OnRewardRecived.Subscribe([this] { StartTask(DestroyOldAsync()); }));
    m_Subscriptions.push_back(E::OnScratcherDataUpdateFinish.Subscribe(
        [this](const ScratcherResult& r) { OnScratcherDataUpdate(r); }));
    m_Subscriptions.push_back(E::OnScratchReady.Subscribe([this] {
        if (ScratcherMask* cover = m_ScratcherMask.Get()) cover->StartScratch();
    }));
    m_Subscriptions.push_back(E::OnScratchPrepare.Subscribe([this] { SetScratchShown(true); }));
    m_Subscriptions.push_back(E::OnScratchOut.Subscribe([this] { SetScratchShown(false); }));
}

void ScratcherMaskController::OnDestroy() {
    m_Subscriptions.clear();
    m_CoverFinished.Dispose();
    // The cover scene was moved out of this subtree.
    if (engine::GameObject* scene = renderCamera.Get()) engine::Destroy(scene);
}

void ScratcherMaskController::OnScratcherDataUpdate(const ScratcherResult& result) {
    if (engine::Text* text = textBigLucky.Get())
        text->SetText(Utility::GetNumberWithDot(result.coverReward, false));
    // A cover prize of 2500 gives 1, so the loop shows the second decoration and switches the
    // others off.
    const int shown = CoverDecoration(result.coverReward);
    for (std::size_t i = 0; i < dollarBGs.size(); ++i)
        if (engine::GameObject* decoration = dollarBGs[i].Get())
            decoration->SetActive(static_cast<int>(i) == shown);
    // UpdateMask takes the result by value, since it goes on after this handler has returned and
    // the event's reference may no longer be valid.
    StartTask(UpdateMask(result));
}

engine::Task<void> ScratcherMaskController::UpdateMask(ScratcherResult result) {
    auto symbol = co_await ScratcherUtils::GetIconSprite(result.luckyIconTheme, result.luckyIconIndex, false);
    if (engine::Image* image = icon.Get()) image->SetSprite(symbol);

    engine::Handle<engine::GameObject> instance =
        engine::Resources::Instantiate(scratchMaskTemplate, engine::Handle<engine::GameObject>(&Owner()));
    ScratcherMask* cover = instance.Get() ? instance.Get()->GetComponent<ScratcherMask>() : nullptr;
    if (cover == nullptr) {
        engine::Debug::LogError("ScratcherMaskController: no cover in '" + scratchMaskTemplate + "'");
        co_return;
    }
    // A reward type outside the sprite list leaves the previous picture in place.
    if (engine::Image* money = moneyIcon.Get();
        money && result.rewardType >= 0 && static_cast<std::size_t>(result.rewardType) < moneySprites.size())
        money->SetSprite(moneySprites[static_cast<std::size_t>(result.rewardType)]);
    if (engine::Text* rule = textLuckyDes.Get())
        rule->SetText("Scratch and match " + std::to_string(result.needMatchCount) + " X");
    // The finish handler and the code after the next wait use this handle, since the cover can be
    // destroyed before either runs.
    engine::Handle<ScratcherMask> self(cover);
    m_ScratcherMask = self;
    if (ScratcherInputController* input = inputController.Get()) input->Target = cover->mainRect;
    // Only the newest cover can be scratched: the ones before it are discarded or already finished.
    m_CoverFinished = cover->OnScratchFinish.Subscribe([this, self] {
        // Stored before the event is raised, so a listener that leads straight to OnRewardRecived
        // already finds the finished cover in m_OldMask.
        m_OldMask = self;
        ScratcherEventSystems::OnScratchSuccess.Raise();
    });

    m_CurrentTexture = co_await ScratcherUtils::GetNextScratcherBG();
    if (self.Get() == nullptr) co_return;
    // Must come before GetMainImageRect below, which computes the region from the size that
    // UpdateImage stores.
    if (m_CurrentTexture) cover->UpdateImage(*m_CurrentTexture);
    // The new cover goes to the end of its siblings, then the old one after it, so the old cover
    // flies away in front of the new one. While oldMask points to a living cover, the new one
    // ignores strokes.
    cover->Owner().SetAsLastSibling();
    if (ScratcherMask* old = m_OldMask.Get(); old && old != cover) {
        old->Owner().SetAsLastSibling();
        cover->oldMask = m_OldMask;
    }
    co_await RenderMaskImage(self, cover->GetMainImageRect());
}

engine::Task<void> ScratcherMaskController::RenderMaskImage(engine::Handle<ScratcherMask> cover,
                                                            engine::Rect rect) {
    co_await engine::NextFrame();
    if (engine::RawImage* picture = bg.Get()) picture->SetTexture(m_CurrentTexture);
    engine::GameObject* scene = renderCamera.Get();
    const int screenWidth = engine::Screen::Width();
    const int screenHeight = engine::Screen::Height();
    // The target is reused from card to card and made again only when the screen size has changed.
    if (!m_RenderTexture || m_RenderTexture->Width() != screenWidth ||
        m_RenderTexture->Height() != screenHeight)
        m_RenderTexture = engine::Texture::Create(screenWidth, screenHeight);
    // Without a renderer the plain background stays as the cover, so the card can still be played.
    if (scene != nullptr && engine::RenderSubtree(*scene, *m_RenderTexture)) {
        // The cut is centred because Awake anchored the cover scene to the centre of its parent;
        // moving the scene would shift the picture in the cover.
        auto texture = CentredOpaqueRegion(*m_RenderTexture, static_cast<int>(std::lround(rect.width)),
                                           static_cast<int>(std::lround(rect.height)));
        // Only the painted texture is replaced. The plain background from UpdateImage stays in
        // firstTexture and is what appears on discard.
        if (ScratcherMask* target = cover.Get()) target->SetMainTexture(std::move(texture));
    }
    // Done whether or not the scene was rendered, so the cover is fully opaque with either
    // picture.
    if (ScratcherMask* target = cover.Get()) {
        if (engine::RawImage* image = target->mainImg.Get()) image->SetColor({1, 1, 1, 1});
    }
    // Raised even if rendering failed or the cover has since been destroyed, so listeners are not
    // left waiting.
    ScratcherEventSystems::OnRenderFinish.Raise();
}

engine::Task<void> ScratcherMaskController::DestroyOldAsync() {
    ScratcherMask* old = m_OldMask.Get();
    if (old == nullptr) co_return;
    // Clears the block on the new cover as the throw begins, so strokes on it need not wait for
    // the animation to end.
    if (ScratcherMask* current = m_ScratcherMask.Get(); current && current != old) current->oldMask = {};
    // When the current cover itself is being thrown off, it stops being current, so a later
    // OnScratchReady cannot start it again.
    if (m_ScratcherMask.Get() == old) m_ScratcherMask = {};
    old->Owner().SetAsLastSibling();
    // Several events can lead here for the same cover; DiscardAnimation runs once, and further
    // calls return without effect.
    co_await old->DiscardAnimation();
}

void ScratcherMaskController::SetScratchShown(bool shown) {
    if (engine::CanvasGroup* group = m_CanvasGroup.Get()) {
        // The object stays active and is only made transparent, so raycasts and interaction have
        // to be switched off too, or the invisible group could still take touches.
        group->SetAlpha(shown ? 1.0f : 0.0f);
        group->SetBlocksRaycasts(shown);
        group->SetInteractable(shown);
    }
}

void ScratcherMaskController::Register(engine::ComponentRegistry& registry) {
    registry.Register<ScratcherMaskController>("ScratcherMaskController")
        .Field("scratchMaskTemplate", &ScratcherMaskController::scratchMaskTemplate)
        .Field("renderCamera", &ScratcherMaskController::renderCamera)
        .Field("textBigLucky", &ScratcherMaskController::textBigLucky)
        .Field("textLuckyDes", &ScratcherMaskController::textLuckyDes)
        .Field("bg", &ScratcherMaskController::bg)
        .Field("moneyIcon", &ScratcherMaskController::moneyIcon)
        .Field("icon", &ScratcherMaskController::icon)
        .Field("moneySprites", &ScratcherMaskController::moneySprites)
        .Field("inputController", &ScratcherMaskController::inputController)
        .Field("dollarBGs", &ScratcherMaskController::dollarBGs);
}

}  // namespace tindra

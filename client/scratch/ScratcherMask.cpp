/*
 * Lets a card's cover be rubbed away and settles the card once enough of it is gone. Touch events
 * become brush strokes in coordinates from 0 to 1, and the cleared share is measured when a stroke
 * ends. UpdateImage has to run before strokes count, since they are ignored until the cover has a
 * size, and StartScratch subscribes to them. Discard closes the cover for good through m_Discard,
 * while DiscardAnimation is a separate step that removes the object.
 */
#include "client/scratch/ScratcherMask.h"

#include <algorithm>
#include <string>

#include "client/scratch/ScratcherEventSystems.h"
#include "client/scratch/ScratcherThrowAnimation.h"
#include "client/ui/UIToastPopup.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Screen.h"

namespace tindra {

namespace {

constexpr const char* kExpiredToast = "New cards are expring, the one you scratching has to be discarded.";

std::shared_ptr<engine::Texture> CopyOf(const engine::Texture& texture) {
    std::vector<engine::Rgba8> pixels(texture.Pixels().begin(), texture.Pixels().end());
    return engine::Texture::FromPixels(texture.Width(), texture.Height(), std::move(pixels));
}

}  // namespace

void ScratcherMask::Awake() {
    // The cards are being replaced: a cover in play can no longer settle one.
    m_OnWillGet = ScratcherEventSystems::OnWillGet.Subscribe([this] {
        // Checked before Discard is started below, because that sets m_Discard. A cover that was
        // never touched or is already settled shows no toast.
        if (component.isStarted && !m_Discard) UIToastPopup::Show(kExpiredToast);
        OnScratchFinish.UnsubscribeAll();
        StartTask(Discard());
    });
}

void ScratcherMask::OnDestroy() {
    m_OnWillGet.Dispose();
    m_OnTouch.Dispose();
    m_OnStop.Dispose();
}

void ScratcherMask::SetMainTexture(std::shared_ptr<engine::Texture> texture) {
    component.drawingTex = texture;
    if (auto* image = mainImg.Get()) image->SetTexture(texture);
    component.drawingMat.SetMainTexture(std::move(texture));
}

void ScratcherMask::StartScratch() {
    if (m_Discard) return;
    component.isScratch = true;
    m_OnTouch = ScratcherEventSystems::OnPlayerTouchScratcher.Subscribe(
        [this](engine::Vector2 touch, engine::Vector2 last) { OnPlayerInput(touch, last); });
    m_OnStop = ScratcherEventSystems::OnPlayerStopPainting.Subscribe([this] { OnPlayerStop(); });
}

void ScratcherMask::UpdateImage(const engine::Texture& maskTex) {
    component.drawingMat.SetVector("_Positions", {});
    // Two separate copies are needed: strokes change the first in place, and a shared texture
    // would lose the plain picture that Discard puts back.
    SetMainTexture(CopyOf(maskTex));
    component.firstTexture = CopyOf(maskTex);
    // These stay at the base picture's size even if SetMainTexture later brings a texture of
    // another size, so stroke coordinates keep their unit.
    component.textHeight = maskTex.Height();
    component.texWidth = maskTex.Width();
}

void ScratcherMask::OnPlayerInput(engine::Vector2 touch, engine::Vector2 last) {
    if (oldMask.Get() != nullptr || !component.isScratch || m_Discard) return;
    if (component.texWidth <= 0 || component.textHeight <= 0) return;
    if (!component.isStarted) {
        ScratcherEventSystems::OnScratcherStart.Raise();
        component.isStarted = true;
    }
    float w = static_cast<float>(component.texWidth);
    float h = static_cast<float>(component.textHeight);
    // On a cover 600 wide, a touch at x = 150 becomes 0.25.
    engine::Vector2 uv{touch.x / w, touch.y / h};
    engine::Vector2 lastUv{last.x / w, last.y / h};
    engine::BrushMaterial& brush = component.drawingMat;
    // The start position is set once per stroke; OnPlayerStop resets the flag for the next one.
    if (!m_SetFirst) {
        brush.SetVector("_StartPosition", {uv.x, uv.y, 0, 0});
        m_SetFirst = true;
    }
    brush.SetFloat("_Range", drawRange);
    brush.SetVector("_Positions", {uv.x, uv.y, lastUv.x, lastUv.y});
    // Painted in place: no new target per step.
    brush.Paint();
}

void ScratcherMask::OnPlayerStop() {
    if (oldMask.Get() != nullptr) return;
    m_SetFirst = false;
    component.drawingMat.SetVector("_Positions", {});
    if (component.drawingTex && !m_Discard && CheckPaintResult()) StartTask(OnDrawOver());
}

bool ScratcherMask::CheckPaintResult() const {
    // The comparison is strict, so a share equal to the threshold does not finish the card.
    return component.drawingMat.TransparentShare() > successPercentage;
}

engine::Task<void> ScratcherMask::OnDrawOver() {
    co_await Discard();
    OnScratchFinish.Raise();
}

engine::Task<void> ScratcherMask::Discard() {
    if (m_Discard) co_return;
    // Set before the rest, so that a second call, for instance from OnWillGet after the card was
    // finished, returns at once and does not restart the fade.
    m_Discard = true;
    component.isScratch = false;
    m_OnTouch.Dispose();
    m_OnStop.Dispose();
    if (auto* image = mainImg.Get()) {
        if (component.firstTexture) image->SetTexture(component.firstTexture);
        engine::Tweens::Fade(engine::Handle<engine::RawImage>(image), 1.0f, finishAnimationDuration);
    }
    // The fade is not awaited, so OnDrawOver can raise OnScratchFinish without waiting for it to
    // end.
    co_return;
}

engine::Task<void> ScratcherMask::DiscardAnimation() {
    if (m_DiscardAnimating) co_return;
    m_DiscardAnimating = true;
    // The cover may be gone by the time the animation completes, so it is looked up again through
    // this handle.
    engine::Handle<engine::GameObject> self(&Owner());
    engine::Sequence clip = PlayThrowAnimation(Owner());
    co_await clip.AwaitCompletion();
    if (engine::GameObject* cover = self.Get()) engine::Destroy(cover);
}

engine::Rect ScratcherMask::GetMainImageRect() const {
    // A 1080 by 2400 screen gives factors 1.5 and 1.875. The smaller one is used, so a picture 600
    // wide measures 900 pixels.
    const float scale = std::min(static_cast<float>(engine::Screen::Width()) / 720.0f,
                                 static_cast<float>(engine::Screen::Height()) / 1280.0f);
    return {0, 0, scale * static_cast<float>(component.texWidth),
            scale * static_cast<float>(component.textHeight)};
}

void ScratcherMask::Register(engine::ComponentRegistry& registry) {
    registry.Register<ScratcherMask>("ScratcherMask")
        .Field("mainRect", &ScratcherMask::mainRect)
        .Field("mainImg", &ScratcherMask::mainImg)
        .Field("drawRange", &ScratcherMask::drawRange)
        .Field("successPercentage", &ScratcherMask::successPercentage)
        .Field("finishAnimationDuration", &ScratcherMask::finishAnimationDuration);
}

}  // namespace tindra

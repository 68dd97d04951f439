#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/Forward.h"
#include "engine/async/Task.h"
#include "engine/core/Subscription.h"
#include "engine/render/Rect.h"
#include "engine/render/Texture.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RawImage.h"

namespace tindra {

class ScratcherInputController;
class ScratcherMask;
struct ScratcherResult;

/// Builds each card's cover: the cover scene (background, lucky symbol, prize, match rule) is rendered
/// off screen into the screen-sized target made once, and its centred region becomes the new cover.
/// Keeps the current cover and the one flying away. Main thread only.
class ScratcherMaskController : public engine::Component {
public:
    std::string scratchMaskTemplate;
    /// The cover scene, kept switched off; rendered once per card.
    engine::Handle<engine::GameObject> renderCamera;
    engine::Handle<engine::Text> textBigLucky;
    engine::Handle<engine::Text> textLuckyDes;
    engine::Handle<engine::RawImage> bg;
    engine::Handle<engine::Image> moneyIcon;
    engine::Handle<engine::Image> icon;
    /// By the card's reward type.
    std::vector<std::shared_ptr<const engine::Sprite>> moneySprites;
    engine::Handle<ScratcherInputController> inputController;
    /// Behind the cover prize: small, middle and large prizes.
    std::vector<engine::Handle<engine::GameObject>> dollarBGs;

    engine::Handle<ScratcherMask> CurrentMask() const { return m_ScratcherMask; }
    engine::Handle<ScratcherMask> OldMask() const { return m_OldMask; }

    static void Register(engine::ComponentRegistry& registry);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnScratcherDataUpdate(const ScratcherResult& result);
    engine::Task<void> UpdateMask(ScratcherResult result);
    engine::Task<void> RenderMaskImage(engine::Handle<ScratcherMask> cover, engine::Rect rect);
    engine::Task<void> DestroyOldAsync();
    void SetScratchShown(bool shown);

    engine::Handle<ScratcherMask> m_ScratcherMask;
    std::shared_ptr<const engine::Texture> m_CurrentTexture;
    engine::Handle<engine::CanvasGroup> m_CanvasGroup;
    engine::Handle<ScratcherMask> m_OldMask;
    std::shared_ptr<engine::Texture> m_RenderTexture;
    std::vector<engine::Subscription> m_Subscriptions;
    engine::Subscription m_CoverFinished;
};

}  // namespace tindra

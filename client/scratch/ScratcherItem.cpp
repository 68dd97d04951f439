/*
 * Shows one cell of a card. UpdateData stores the data, switches the visible parts and pulses at
 * once, then loads the picture, which may arrive after the cell has been given a newer card. Cash
 * and Coin cells show goReward with its amount, the others the icon; prizes and Lucky cells pulse.
 */
#include "client/scratch/ScratcherItem.h"

#include <string>

#include "client/scratch/ScratcherLayout.h"
#include "client/scratch/ScratcherUtils.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/render/Sprite.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace tindra {

namespace {

// Grows, settles, grows a little less, settles, rests; repeated until stopped.
engine::Sequence Pulse(engine::GameObject& target) {
    engine::Handle<engine::GameObject> handle(&target);
    engine::Sequence pulse = engine::Tweens::CreateSequence();
    for (float scale : {1.25f, 1.0f, 1.15f, 1.0f}) pulse.Append(engine::Tweens::Scale(handle, scale, 0.3));
    // Scaling from 1.0 to 1.0 moves nothing: this is the rest. One round lasts 4 × 0.3 + 0.2 =
    // 1.4.
    pulse.Append(engine::Tweens::Scale(handle, 1.0f, 0.2));
    pulse.SetLoops(-1);
    pulse.SetTarget(handle);
    return pulse;
}

// Also takes a sequence that was never started and a null target, so callers need not check
// either.
void StopPulse(engine::Sequence& pulse, engine::GameObject* target) {
    if (pulse.IsActive()) pulse.Kill();
    pulse = {};
    // A pulse killed halfway leaves the object enlarged, by up to 1.25, so the scale is put back.
    if (target != nullptr) target->Transform().SetLocalScale({1, 1});
}

}  // namespace

engine::Task<void> ScratcherItem::UpdateData(ScratcherItemData data) {
    m_Data = std::move(data);
    SetState();
    co_await UpdateIcon();
}

bool ScratcherItem::IsPulsing() const {
    return m_RewardTween.IsActive() || m_IconTween.IsActive();
}

void ScratcherItem::SetState() {
    engine::GameObject* iconObject = icon.Get() ? &icon.Get()->Owner() : nullptr;
    // Both pulses stop before the new state is applied, since the cell may change kind: a former
    // Lucky cell must not keep pulsing as a Normal one.
    StopPulse(m_IconTween, iconObject);
    StopPulse(m_RewardTween, goReward.Get());
    const bool cash = m_Data.awardType == E_ScratcherAwardType::Cash;
    const bool prize = cash || m_Data.awardType == E_ScratcherAwardType::Coin;
    if (iconObject != nullptr) iconObject->SetActive(!prize);
    if (engine::GameObject* reward = goReward.Get()) {
        reward->SetActive(prize);
        if (prize) m_RewardTween = Pulse(*reward);
    }
    if (engine::GameObject* dollar = dollarIcon.Get()) dollar->SetActive(cash);
    if (engine::Text* text = textCount.Get(); text && prize) {
        // Other cells leave the text untouched; their goReward is hidden above.
        text->SetText(PrizeText(m_Data));
        text->SetColor(cash ? cashColor : coinColor);
    }
    if (m_Data.awardType == E_ScratcherAwardType::Lucky && iconObject != nullptr)
        m_IconTween = Pulse(*iconObject);
}

engine::Task<void> ScratcherItem::UpdateIcon() {
    // Copied because m_Data may be replaced during the load; comparing the two afterwards tells
    // whether this picture is still wanted.
    const ItemViewData view = m_Data.viewData;
    auto sprite = co_await ScratcherUtils::GetIconSprite(view.theme, view.index,
                                                         m_Data.awardType == E_ScratcherAwardType::Normal);
    // A newer card may have been laid out while this picture loaded.
    if (!(m_Data.viewData == view)) co_return;
    // The image is looked up after the wait, as it may have gone in the meantime.
    if (engine::Image* image = icon.Get()) image->SetSprite(std::move(sprite));
}

void ScratcherItem::Register(engine::ComponentRegistry& registry) {
    registry.Register<ScratcherItem>("ScratcherItem")
        .Field("icon", &ScratcherItem::icon)
        .Field("dollarIcon", &ScratcherItem::dollarIcon)
        .Field("goReward", &ScratcherItem::goReward)
        .Field("textCount", &ScratcherItem::textCount)
        .Field("coinColor", &ScratcherItem::coinColor)
        .Field("cashColor", &ScratcherItem::cashColor);
}

}  // namespace tindra

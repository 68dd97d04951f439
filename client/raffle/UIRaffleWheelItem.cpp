/*
 * Shows one wedge of the wheel: its number, a sprite chosen from that number, and its angle on the
 * disc. The wheel sets all of these while building; Land later finds the slot by Number(), stops
 * at RotateAngle() and calls MarkSelected.
 */
#include "client/raffle/UIRaffleWheelItem.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace tindra {

// Rotation turns about the pivot, so slots sharing position 0 fan out around one common point.
void UIRaffleWheelItem::ResetRect() {
    engine::RectTransform& rect = Owner().Transform();
    rect.SetLocalScale({1, 1});
    rect.SetAnchoredPosition({0, 0});
    rect.SetPivot({0.5f, 1});
}

void UIRaffleWheelItem::SetNumber(int32_t number) {
    m_number = number;
    if (auto* text = numberText.Get()) text->SetText(std::to_string(number));
    // Nine is tested first because it is odd too: 9 gets its own sprite, 7 the odd one, 4 the even
    // one.
    const auto& sprite = number == 9 ? itemSprite9 : number % 2 != 0 ? itemSprite1357 : itemSprite2468;
    if (auto* image = wheelItemIcon.Get(); image != nullptr && sprite) image->SetSprite(sprite);
}

void UIRaffleWheelItem::SetRotateAngle(float degrees) {
    m_rotateAngle = degrees;
    Owner().Transform().SetLocalRotationZ(degrees);
}

// The selected look lasts until SetNumber chooses a sprite by number again.
void UIRaffleWheelItem::MarkSelected() {
    if (auto* image = wheelItemIcon.Get(); image != nullptr && itemSelectSprite)
        image->SetSprite(itemSelectSprite);
}

void UIRaffleWheelItem::Register(engine::ComponentRegistry& registry) {
    registry.Register<UIRaffleWheelItem>("UIRaffleWheelItem")
        .Field("itemSprite1357", &UIRaffleWheelItem::itemSprite1357)
        .Field("itemSprite2468", &UIRaffleWheelItem::itemSprite2468)
        .Field("itemSprite9", &UIRaffleWheelItem::itemSprite9)
        .Field("itemSelectSprite", &UIRaffleWheelItem::itemSelectSprite)
        .Field("numberText", &UIRaffleWheelItem::numberText)
        .Field("wheelItemIcon", &UIRaffleWheelItem::wheelItemIcon);
}

}  // namespace tindra

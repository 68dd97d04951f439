/*
 * Places one slot on its wheel and fills in its background, title and icon. The wheel resets the
 * rectangle, sets background and angle while building, and hands over the prize info once it has
 * it; the info is also kept so the wheel can read it back on landing.
 */
#include "client/spin/UISpinWheelAngel.h"

#include "client/ui/RegisterView.h"
#include "engine/render/Sprite.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace tindra {

void UISpinWheelAngel::Register(engine::ComponentRegistry& registry) {
    RegisterView<UISpinWheelAngel>(registry)
        .Field("angelImageObject", &UISpinWheelAngel::angelImageObject)
        .Field("wheelAngelTitle", &UISpinWheelAngel::wheelAngelTitle)
        .Field("wheelAngelIcon", &UISpinWheelAngel::wheelAngelIcon);
}

void UISpinWheelAngel::Awake() {
    ResetRect();
}

void UISpinWheelAngel::ResetRect() {
    engine::RectTransform& rect = Owner().Transform();
    rect.SetLocalScale({1, 1});
    rect.SetAnchoredPosition({0, 0});
    // With the pivot at the top middle, rotating the slot swings it around the wheel's centre.
    rect.SetPivot({0.5f, 1});
}

void UISpinWheelAngel::setRotateAngelDegree(float degrees) {
    _rotateAngelDegree = degrees;
    Owner().Transform().SetLocalRotationZ(degrees);
}

void UISpinWheelAngel::ConfigAngelImage(std::shared_ptr<const engine::Sprite> sprite) {
    // No sprite leaves the background and both sizes as they were.
    if (!sprite) return;
    engine::Vector2 size{sprite->rect.width, sprite->rect.height};
    Owner().Transform().SetSizeDelta(size);
    if (engine::Image* image = angelImageObject.Get()) {
        image->SetSprite(std::move(sprite));
        image->Owner().Transform().SetSizeDelta(size);
    }
}

void UISpinWheelAngel::ConfigInfo(const UISpinWheelAngelInfo& info,
                                  std::shared_ptr<const engine::Sprite> icon) {
    wheelAngelInfo = info;
    if (engine::Text* title = wheelAngelTitle.Get()) title->SetText(info.title);
    if (engine::Image* image = wheelAngelIcon.Get()) {
        image->SetSprite(icon);
        // Without an icon the image object is hidden, and a later info with an icon shows it
        // again.
        image->Owner().SetActive(icon != nullptr);
    }
}

}  // namespace tindra

/*
 * Exposes the wheel's pictures and slot angle as named template fields, maps an award kind to its
 * icon, and swaps a winning slot's picture for a timed highlight. Register binds the names to the
 * fields; the other two methods only read what was set there.
 */
#include "client/spin/UIWheelConfigObject.h"

#include "client/ui/RegisterView.h"
#include "engine/async/Awaitables.h"
#include "engine/ui/Image.h"

namespace tindra {

void UIWheelConfigObject::Register(engine::ComponentRegistry& registry) {
    RegisterView<UIWheelConfigObject>(registry)
        .Field("moneyAwardSprite", &UIWheelConfigObject::moneyAwardSprite)
        .Field("coinAwardSprite", &UIWheelConfigObject::coinAwardSprite)
        .Field("freeSpinAwardSprite", &UIWheelConfigObject::freeSpinAwardSprite)
        .Field("angelDegree", &UIWheelConfigObject::angelDegree)
        .Field("angelImages", &UIWheelConfigObject::angelImages)
        .Field("highlightImage", &UIWheelConfigObject::highlightImage)
        .Field<int32_t>("selectType", [](UIWheelConfigObject& config, const int32_t& value) {
            // The number is cast without a range check; any value other than 1 makes SelectMethod
            // return at once.
            config.selectType = static_cast<UIWheelConfigSelectType>(value);
        });
}

engine::Task<void> UIWheelConfigObject::SelectMethod(engine::Handle<engine::Image> image) {
    engine::Image* shown = image.Get();
    if (selectType != UIWheelConfigSelectType::Highlight || shown == nullptr || !shown->GetSprite() ||
        !highlightImage) {
        co_return;
    }
    auto previous = shown->GetSprite();
    shown->SetSprite(highlightImage);
    co_await engine::Delay(500);
    // The handle is resolved again because the image may have been destroyed during the wait; the
    // pointer taken before it must not be reused.
    if (engine::Image* still = image.Get()) still->SetSprite(previous);
}

std::shared_ptr<const engine::Sprite> UIWheelConfigObject::GetAngelIconImageWithType(
    UISpinWheelAngelAwardType type) const {
    switch (type) {
        case UISpinWheelAngelAwardType::Money:
            return moneyAwardSprite;
        case UISpinWheelAngelAwardType::Coin:
            return coinAwardSprite;
        case UISpinWheelAngelAwardType::FreeSpin:
            return freeSpinAwardSprite;
    }
    // Reached only by a number cast to the enum that matches none of its three names.
    return nullptr;
}

}  // namespace tindra

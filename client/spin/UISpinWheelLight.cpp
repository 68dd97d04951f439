/*
 * Makes a ring of 20 blinking lamps out of a single one. BuildRing clones the first lamp around
 * the parent and gives neighbours opposite images; after that each lamp counts its own time in
 * Update and swaps between its two images, with no shared timer.
 */
#include "client/spin/UISpinWheelLight.h"

#include <cmath>
#include <numbers>

#include "client/ui/RegisterView.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Image.h"

namespace tindra {

void UISpinWheelLight::Register(engine::ComponentRegistry& registry) {
    RegisterView<UISpinWheelLight>(registry)
        .Field("currentImage", &UISpinWheelLight::currentImage)
        .Field("lightDuration", &UISpinWheelLight::lightDuration)
        .Field<std::vector<std::shared_ptr<const engine::Sprite>>>(
            "lightImages",
            [](UISpinWheelLight& lamp, const std::vector<std::shared_ptr<const engine::Sprite>>& s) {
                // Copies no more than the lamp's array holds; a shorter list leaves the remaining
                // images unchanged.
                for (std::size_t i = 0; i < lamp.lightImages.size() && i < s.size(); ++i)
                    lamp.lightImages[i] = s[i];
            });
}

// Meant to run once per ring, as each call adds 19 new children to the parent. A lamp without a
// parent is left alone.
void UISpinWheelLight::BuildRing(UISpinWheelLight& lamp) {
    engine::GameObject& first = lamp.Owner();
    engine::GameObject* parent = first.Parent();
    if (parent == nullptr) return;
    // Read before the loop, so each position is worked out from the original place.
    const engine::Vector2 start = first.Transform().AnchoredPosition();
    for (int i = 0; i < 20; ++i) {
        engine::GameObject* object = &first;
        UISpinWheelLight* light = &lamp;
        if (i > 0) {
            // A first lamp named Lamp gives Lamp1 to Lamp19.
            object = &parent->CreateChild(std::string(first.Name()).append(std::to_string(i)));
            object->Transform().SetSizeDelta(first.Transform().SizeDelta());
            object->Transform().SetAnchorMin(first.Transform().AnchorMin());
            object->Transform().SetAnchorMax(first.Transform().AnchorMax());
            auto& image = object->AddComponent<engine::Image>();
            image.SetRaycastTarget(false);
            light = &object->AddComponent<UISpinWheelLight>();
            light->currentImage = engine::Handle<engine::Image>(&image);
            light->lightImages = lamp.lightImages;
            light->lightDuration = lamp.lightDuration;
        }
        // 20 steps of 18 degrees close the full circle.
        const float degrees = static_cast<float>(i) * 18.0f;
        const float radians = degrees * std::numbers::pi_v<float> / 180.0f;
        // Rotates the start point around the origin of the anchored position. From (0, 100), lamp
        // 5 at 90 degrees lands on (-100, 0); lamp 0 stays in place.
        object->Transform().SetAnchoredPosition({start.x * std::cos(radians) - start.y * std::sin(radians),
                                                 start.x * std::sin(radians) + start.y * std::cos(radians)});
        object->Transform().SetLocalRotationZ(degrees);
        // Even and odd lamps start on different images. As 20 is even, lamp 19 also differs from
        // lamp 0, where the ring closes.
        light->imageIndex = i % 2;
        light->ShowImage();
    }
}

void UISpinWheelLight::Start() {
    ShowImage();
}

void UISpinWheelLight::Update() {
    spendTime += static_cast<float>(engine::Time::DeltaTime());
    if (spendTime < lightDuration) return;
    // Time beyond the duration is dropped: at 0.5 s with frames of 0.2 s the swap comes at 0.6 s
    // and counting restarts from 0.
    spendTime = 0;
    imageIndex = imageIndex == 0 ? 1 : 0;
    ShowImage();
}

void UISpinWheelLight::ShowImage() {
    if (engine::Image* image = currentImage.Get())
        image->SetSprite(lightImages[static_cast<std::size_t>(imageIndex)]);
}

}  // namespace tindra

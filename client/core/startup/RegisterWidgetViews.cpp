/*
 * Describes the shared widgets to the component registry: the name each is registered under and
 * the template fields it takes. The two image types share the fields added by ImageFields.
 */
#include "client/core/startup/RegisterWidgetViews.h"

#include <memory>

#include "client/ui/AniText.h"
#include "client/ui/BaseImage.h"
#include "client/ui/CircleImage.h"
#include "client/ui/FrameAnimation.h"
#include "client/ui/RegisterView.h"
#include "client/ui/ScaleableButton.h"
#include "client/ui/UIBlock.h"

namespace tindra {

namespace {

using SpritePtr = std::shared_ptr<const engine::Sprite>;

// Adds the fields common to both image types, going through setters instead of writing members.
// Field<SpritePtr> names its value type because a lambda gives nothing to deduce it from, and the
// template keyword is needed because the call depends on T.
template <typename T>
void ImageFields(engine::ComponentType<T>& type) {
    type.Field("color", &engine::Graphic::SetColor)
        .Field("raycastTarget", &engine::Graphic::SetRaycastTarget)
        .template Field<SpritePtr>("sprite",
                                   [](T& image, const SpritePtr& sprite) { image.SetSprite(sprite); })
        .template Field<SpritePtr>(
            "overrideSprite", [](T& image, const SpritePtr& sprite) { image.SetOverrideSprite(sprite); });
}

}  // namespace

void RegisterWidgetViews(engine::ComponentRegistry& registry) {
    RegisterView<UIBlock>(registry)
        .Field("circle", &UIBlock::circle)
        .Field("rorateSpeed", &UIBlock::rorateSpeed);

    // The keys repeat the members' spelling, as in rorateSpeed above and segements below; a
    // corrected key would no longer match templates that use the present one.
    registry.Register<ScaleableButton>("ScaleableButton")
        .Field("downScale", &ScaleableButton::downScale)
        .Field("upScale", &ScaleableButton::upScale)
        .Field("downDuration", &ScaleableButton::downDuration)
        .Field("upDuration", &ScaleableButton::upDuration)
        .Field("resetDuration", &ScaleableButton::resetDuration);

    registry.Register<FrameAnimation>("FrameAnimation")
        .Field("animationSprites", &FrameAnimation::animationSprites)
        .Field("space", &FrameAnimation::space)
        .Field("loop", &FrameAnimation::loop);

    registry.Register<AniText>("AniText")
        .Field("descriptions", &AniText::descriptions)
        .Field("interval", &AniText::interval);

    ImageFields(registry.Register<BaseImage>("BaseImage"));
    // Held by reference because ImageFields returns nothing to chain on, and CircleImage still has
    // its own fields to add.
    auto& circle = registry.Register<CircleImage>("CircleImage");
    ImageFields(circle);
    circle.Field("fillPercent", &CircleImage::fillPercent)
        .Field("fill", &CircleImage::fill)
        .Field("thickness", &CircleImage::thickness)
        .Field("segements", &CircleImage::segements);
}

}  // namespace tindra

/*
 * Applies the shared tile look, skipping a text or image that is null.
 */
#include "client/community/CheckInTileStyle.h"

#include "engine/ui/Image.h"

namespace tindra {

void CheckInTileStyle::Apply(engine::Text* text, engine::Text::FontStyle font, bool faded) {
    if (text == nullptr) return;
    text->SetFontStyle(font);
    text->SetColor(faded ? kTextColor.WithAlpha(kFadedAlpha) : kTextColor);
}

void CheckInTileStyle::ShowNative(engine::Image* image, const std::shared_ptr<const engine::Sprite>& sprite) {
    if (image == nullptr) return;
    // The sprite is set first because the native size is taken from it.
    image->SetSprite(sprite);
    image->SetNativeSize();
}

}  // namespace tindra

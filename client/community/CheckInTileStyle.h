#pragma once

#include <memory>

#include "client/community/E_CheckInStatus.h"
#include "engine/Forward.h"
#include "engine/render/Color.h"
#include "engine/ui/Text.h"

namespace tindra {

/// What the small and the big check-in tile share: the brown of every text (half transparent on a
/// claimed day) and the three faces. The UI face comes in regular and bold, so the black face is the
/// bold one; templates may still choose each.
struct CheckInTileStyle {
    static constexpr engine::Color kTextColor{139.0f / 255.0f, 87.0f / 255.0f, 42.0f / 255.0f, 1.0f};
    static constexpr float kFadedAlpha = 0.5f;

    /// Sets the face and the colour (faded or opaque) of `text`, when there is one.
    static void Apply(engine::Text* text, engine::Text::FontStyle font, bool faded);
    /// Shows `sprite` in `image` at its native size, when there is an image.
    static void ShowNative(engine::Image* image, const std::shared_ptr<const engine::Sprite>& sprite);
};

}  // namespace tindra

/*
 * Computes screen pixels per UI unit, either as a fixed factor or from the ratios of screen size
 * to reference resolution.
 */
#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

namespace engine {

float CanvasScaler::ScaleFactorFor(Vector2 screenSize) const {
    float scale = 1.0f;
    if (m_ScaleMode == ScaleMode::ConstantPixelSize) {
        scale = m_ConstantScale;
    } else {
        float ratioX = m_ReferenceResolution.x > 0.0f ? screenSize.x / m_ReferenceResolution.x : 1.0f;
        float ratioY = m_ReferenceResolution.y > 0.0f ? screenSize.y / m_ReferenceResolution.y : 1.0f;
        switch (m_MatchMode) {
            case ScreenMatchMode::Expand:
                // For a 1440 × 1920 screen and a 720 × 1280 reference the ratios are 2 and 1.5:
                // Expand gives 1.5, Shrink 2.
                scale = std::min(ratioX, ratioY);
                break;
            case ScreenMatchMode::Shrink:
                scale = std::max(ratioX, ratioY);
                break;
            case ScreenMatchMode::MatchWidthOrHeight: {
                // Blend in log space so width-matching and height-matching are symmetric.
                float match = std::clamp(m_Match, 0.0f, 1.0f);
                // Ratios 2 and 0.5 at match 0.5 give logs 1 and -1, so the scale is 1; a plain
                // average would give 1.25.
                float logScale = std::log2(ratioX) * (1.0f - match) + std::log2(ratioY) * match;
                scale = std::exp2(logScale);
                break;
            }
        }
    }
    // Catches zero, negative, infinite and NaN results, such as those of a zero-width screen.
    return std::isfinite(scale) && scale > 0.0f ? scale : 1.0f;
}

}  // namespace engine

/*
 * Limits a group's alpha to 0..1 before storing it.
 */
#include "engine/ui/CanvasGroup.h"

#include <algorithm>

namespace engine {

void CanvasGroup::SetAlpha(float alpha) {
    m_Alpha = std::clamp(alpha, 0.0f, 1.0f);
}

}  // namespace engine

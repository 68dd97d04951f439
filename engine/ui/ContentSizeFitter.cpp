/*
 * Stores a fit mode per axis and marks the transform changed when a mode really changes or the
 * component is enabled.
 */
#include "engine/ui/ContentSizeFitter.h"

#include "engine/scene/RectTransform.h"

namespace engine {

void ContentSizeFitter::SetHorizontalFit(FitMode mode) {
    if (m_Horizontal == mode) return;
    m_Horizontal = mode;
    Transform().MarkChanged();
}

void ContentSizeFitter::SetVerticalFit(FitMode mode) {
    if (m_Vertical == mode) return;
    m_Vertical = mode;
    Transform().MarkChanged();
}

void ContentSizeFitter::OnEnable() {
    Transform().MarkChanged();
}

}  // namespace engine

#include "engine/scene/RectTransform.h"

namespace engine {

void RectTransform::SetLocalRotationZ(float degrees) {
    if (m_LocalRotationZ == degrees) return;
    m_LocalRotationZ = degrees;
    MarkChanged();
}

void RectTransform::MarkChanged() {
    m_Dirty = true;
    if (m_OnChanged) m_OnChanged();
}

void RectTransform::Assign(Vector2& field, Vector2 value) {
    // Tweens write every frame; unchanged values must not make the layout rebuild.
    if (field == value) return;
    field = value;
    MarkChanged();
}

}  // namespace engine

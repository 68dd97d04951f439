#include "engine/ui/LayoutElement.h"

#include "engine/scene/GameObject.h"

namespace engine {

void LayoutElement::SetIgnoreLayout(bool ignore) {
    if (m_IgnoreLayout == ignore) return;
    m_IgnoreLayout = ignore;
    Transform().MarkChanged();
}

LayoutSizes LayoutElement::GetLayoutSizes(int axis, Vector2) const {
    if (axis == 0) return {m_Min.x, m_Preferred.x, m_Flexible.x};
    return {m_Min.y, m_Preferred.y, m_Flexible.y};
}

void LayoutElement::OnEnable() {
    Transform().MarkChanged();
}

void LayoutElement::OnDisable() {
    Transform().MarkChanged();
}

void LayoutElement::Set(float& field, float value) {
    if (field == value) return;
    field = value;
    // A changed size request is a change of this node for the layout of its parent.
    Transform().MarkChanged();
}

}  // namespace engine

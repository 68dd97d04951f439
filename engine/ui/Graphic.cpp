/*
 * Default look and hit area of a graphic: an untextured quad in its colour, and its own rectangle
 * for pointers.
 */
#include "engine/ui/Graphic.h"

#include "engine/ui/RectTransformUtility.h"

namespace engine {

void Graphic::PopulateDrawList(DrawList& list, const UiDrawContext& context) {
    context.AddQuad(list, nullptr, context.rect, {0.0f, 0.0f, 1.0f, 1.0f}, m_Color);
}

bool Graphic::HitTest(Vector2 screenPoint) const {
    return RectTransformUtility::RectangleContainsScreenPoint(Owner(), screenPoint);
}

}  // namespace engine

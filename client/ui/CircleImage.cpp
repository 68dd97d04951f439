/*
 * Drawing passes the public fields to BuildCircleMesh together with the two outline lists, and
 * HitTest later counts edge crossings against those lists.
 */
#include "client/ui/CircleImage.h"

#include <algorithm>

#include "client/ui/detail/CircleMesh.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransformUtility.h"

namespace tindra {

void CircleImage::Update() {
    float half = engine::RectTransformUtility::LocalRect(Owner()).width * 0.5f;
    // The upper bound is held at zero or more because std::clamp needs low <= high, which a
    // negative width would break. At width 80 a thickness of 50 becomes 40.
    thickness = std::clamp(thickness, 0.0f, std::max(half, 0.0f));
}

void CircleImage::OnPopulateMesh(engine::MeshData& mesh, const engine::Rect& rect) {
    const auto& shown = overrideSprite();
    detail::CircleShape shape{fillPercent,
                              fill,
                              thickness,
                              segements,
                              rect,
                              Transform().Pivot(),
                              shown ? shown->UvRect() : engine::Rect{},
                              Color()};
    detail::BuildCircleMesh(shape, mesh, m_InnerVertices, m_OutterVertices);
}

bool CircleImage::HitTest(engine::Vector2 screenPoint) const {
    if (!overrideSprite()) return BaseImage::HitTest(screenPoint);
    auto local = engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(Owner(), screenPoint);
    if (!local) return false;
    int crossings =
        detail::CountCrossings(m_InnerVertices, *local) + detail::CountCrossings(m_OutterVertices, *local);
    // A point in a ring's hole crosses each outline once, 2 in all, and misses; inside the band
    // the outer adds 1 and the inner 0 or 2, so it hits.
    return crossings % 2 == 1;
}

}  // namespace tindra

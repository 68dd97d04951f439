#pragma once

#include <vector>

#include "engine/render/Color.h"
#include "engine/render/Rect.h"
#include "engine/scene/Vector2.h"
#include "engine/ui/ImageMesh.h"

namespace tindra::detail {

/// What a circle mesh is built from: the shape fields of a CircleImage and where it sits.
struct CircleShape {
    float fillPercent = 1.0f;
    bool fill = true;
    float thickness = 5.0f;
    int segements = 20;
    engine::Rect rect;  // local rectangle (origin at the pivot)
    engine::Vector2 pivot{0.5f, 0.5f};
    engine::Rect uv;  // the picture's texture rectangle (top-left origin); zeros without one
    engine::Color color = engine::Color::White();
};

/// Builds a disc (fill) or ring around the pivot into `mesh` (cleared first) and records the outlines it
/// drew: `outer` always, `inner` for a ring. Only the first fillPercent of the segments is drawn, and the
/// shape is closed only when fillPercent is exactly 1. No segments draws nothing. Pure.
void BuildCircleMesh(const CircleShape& shape, engine::MeshData& mesh, std::vector<engine::Vector2>& inner,
                     std::vector<engine::Vector2>& outer);

/// Crossings of the ray from `point` towards +x with the closed outline's edges (half-open in y, so a
/// vertex on the ray counts once). Pure.
int CountCrossings(const std::vector<engine::Vector2>& outline, engine::Vector2 point);

}  // namespace tindra::detail

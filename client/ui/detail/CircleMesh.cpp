/*
 * Builds the triangles of a disc or a ring, whole or partly filled, around the local origin.
 * BuildCircleMesh also records the rim points it used, and CountCrossings can test a point against
 * such an outline: an odd count means inside. A filled disc leaves the inner outline empty.
 */
#include "client/ui/detail/CircleMesh.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace tindra::detail {

namespace {

engine::Vector2 UvOf(const CircleShape& shape, engine::Vector2 position) {
    const engine::Rect& uv = shape.uv;
    // A zero size is replaced by one to avoid dividing by zero. The origin maps to the centre of
    // uv: with uv 0..1 and a 100 × 100 rect, (50, 0) gives (1, 0.5) and (0, 50) gives (0.5, 0).
    float w = shape.rect.width != 0.0f ? shape.rect.width : 1.0f;
    float h = shape.rect.height != 0.0f ? shape.rect.height : 1.0f;
    // Texture rows run downwards, local y upwards: v falls as y rises.
    return {uv.x + uv.width * 0.5f + position.x * uv.width / w,
            uv.y + uv.height * 0.5f - position.y * uv.height / h};
}

}  // namespace

void BuildCircleMesh(const CircleShape& shape, engine::MeshData& mesh, std::vector<engine::Vector2>& inner,
                     std::vector<engine::Vector2>& outer) {
    mesh.Clear();
    inner.clear();
    outer.clear();
    if (shape.segements <= 0) return;

    float step = 2.0f * std::numbers::pi_v<float> / static_cast<float>(shape.segements);
    // The cast drops the fraction: 10 segments at 0.25 give 2.5, so n is 2. The clamp keeps a fill
    // outside 0..1 within the segment count.
    int n = std::clamp(static_cast<int>(shape.fillPercent * static_cast<float>(shape.segements)), 0,
                       shape.segements);
    if (n == 0) return;
    // A width of 100 with pivot x 0.5 gives radius 50; a thickness of 10 then puts the inner rim
    // at 40.
    float outerRadius = shape.rect.width * shape.pivot.x;
    float innerRadius = outerRadius - shape.thickness;
    bool closed = shape.fillPercent == 1.0f;
    auto add = [&](engine::Vector2 position) {
        return mesh.AddVertex(position, shape.color, UvOf(shape, position));
    };
    auto at = [step](int index, float radius) {
        float angle = step * static_cast<float>(index);
        return engine::Vector2{std::cos(angle) * radius, std::sin(angle) * radius};
    };

    if (shape.fill) {
        add({0.0f, 0.0f});
        for (int i = 0; i < n; ++i) {
            outer.push_back(at(i, outerRadius));
            add(outer.back());
        }
        // Vertex 0 is the centre and the rim is 1..n. For n = 4 the fan is (1,0,2), (2,0,3),
        // (3,0,4), and a full circle adds (4,0,1).
        for (std::uint32_t i = 1; i < static_cast<std::uint32_t>(n); ++i) mesh.AddTriangle(i, 0, i + 1);
        if (closed) mesh.AddTriangle(static_cast<std::uint32_t>(n), 0, 1);
        return;
    }

    // Inner and outer points alternate, so step i owns vertices 2i and 2i + 1. The index
    // arithmetic below relies on this order.
    for (int i = 0; i < n; ++i) {
        inner.push_back(at(i, innerRadius));
        add(inner.back());
        outer.push_back(at(i, outerRadius));
        add(outer.back());
    }
    auto last = static_cast<std::uint32_t>(2 * n);
    // Two triangles join each pair to the next. For n = 3, last is 6 and k takes 0 and 2; k = 0
    // gives (1,0,3) and (0,2,3).
    for (std::uint32_t k = 0; k + 2 < last; k += 2) {
        mesh.AddTriangle(k + 1, k, k + 3);
        mesh.AddTriangle(k, k + 2, k + 3);
    }
    if (closed) {
        // Joins the last pair back to vertices 0 and 1; for n = 3 these are (5,4,1) and (4,0,1).
        mesh.AddTriangle(last - 1, last - 2, 1);
        mesh.AddTriangle(last - 2, 0, 1);
    }
}

int CountCrossings(const std::vector<engine::Vector2>& outline, engine::Vector2 point) {
    int crossings = 0;
    for (std::size_t i = 0; i < outline.size(); ++i) {
        engine::Vector2 a = outline[i];
        // The index wraps, so the outline is closed without repeating its first point.
        engine::Vector2 b = outline[(i + 1) % outline.size()];
        // Half-open ranges count a corner shared by a rising and a following rising edge once. A
        // horizontal edge never spans, so the division below cannot be by zero.
        bool spans = (point.y >= a.y && point.y < b.y) || (point.y >= b.y && point.y < a.y);
        if (!spans) continue;
        float edgeX = a.x + (point.y - a.y) * (b.x - a.x) / (b.y - a.y);
        // Counts only edges strictly to the right. For the square (0,0), (2,0), (2,2), (0,2), the
        // point (1,1) gives 1 and (-1,1) gives 2.
        if (point.x < edgeX) ++crossings;
    }
    return crossings;
}

}  // namespace tindra::detail

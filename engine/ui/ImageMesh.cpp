/*
 * Generates the vertices and indices for whole, nine-sliced and partly filled rectangles. The
 * builders append to the MeshData they are given and do not clear it. Sliced and FilledLinear
 * reduce their shapes to AddQuad calls, while FilledRadial lays out its own triangle fan. Local y
 * grows up and texture v grows down, so each builder has to flip the vertical direction when it
 * pairs positions with texture coordinates.
 */
#include "engine/ui/ImageMesh.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

std::uint32_t MeshData::AddVertex(Vector2 position, Color color, Vector2 uv) {
    vertices.push_back({position, color, uv});
    return static_cast<std::uint32_t>(vertices.size() - 1);
}

void MeshData::AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    indices.insert(indices.end(), {a, b, c});
}

void MeshData::AddQuad(const Rect& local, const Rect& uv, Color color) {
    // Empty pieces add nothing, which lets Sliced pass zero-width borders without a check of its
    // own.
    if (local.width <= 0.0f || local.height <= 0.0f) return;
    // Corners run from bottom left counter-clockwise, and the bottom ones take the high v. Both
    // triangles share the diagonal from a to c.
    auto a = AddVertex(local.Min(), color, {uv.x, uv.YMax()});
    auto b = AddVertex({local.XMax(), local.y}, color, {uv.XMax(), uv.YMax()});
    auto c = AddVertex(local.Max(), color, {uv.XMax(), uv.y});
    auto d = AddVertex({local.x, local.YMax()}, color, {uv.x, uv.y});
    AddTriangle(a, b, c);
    AddTriangle(a, c, d);
}

namespace ImageMesh {

Vector2 UvAt(const Rect& local, const Rect& uv, Vector2 point) {
    // A rectangle without extent maps to its start instead of dividing by zero.
    float fx = local.width != 0.0f ? (point.x - local.x) / local.width : 0.0f;
    float fy = local.height != 0.0f ? (point.y - local.y) / local.height : 0.0f;
    // Local y grows up, texture v grows down.
    return {uv.x + fx * uv.width, uv.y + (1.0f - fy) * uv.height};
}

void Sliced(MeshData& mesh, const Rect& local, const Rect& uv, const float (&border)[4],
            const float (&borderFraction)[4], bool fillCenter, Color color) {
    float left = border[0], bottom = border[1], right = border[2], top = border[3];
    // Borders wider than the rectangle shrink in proportion rather than overlap.
    if (left + right > local.width && left + right > 0.0f) {
        // Borders of 30 and 30 in a width of 40 get k = 2/3 and become 20 each, leaving no centre.
        // The texture fractions are not scaled, so the full border picture is squeezed into the
        // smaller space.
        float k = local.width / (left + right);
        left *= k;
        right *= k;
    }
    if (bottom + top > local.height && bottom + top > 0.0f) {
        float k = local.height / (bottom + top);
        bottom *= k;
        top *= k;
    }
    // Four cut lines per axis bound three columns and three rows; the texture arrays below must
    // keep the same order, index for index.
    const float xs[4] = {local.x, local.x + left, local.XMax() - right, local.XMax()};
    const float ys[4] = {local.y, local.y + bottom, local.YMax() - top, local.YMax()};
    // Texture coordinates: u left to right; v top to bottom, so the bottom border is at the high end.
    const float us[4] = {uv.x, uv.x + borderFraction[0] * uv.width, uv.XMax() - borderFraction[2] * uv.width,
                         uv.XMax()};
    const float vs[4] = {uv.YMax(), uv.YMax() - borderFraction[1] * uv.height,
                         uv.y + borderFraction[3] * uv.height, uv.y};
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            if (!fillCenter && row == 1 && column == 1) continue;
            Rect quad = Rect::FromMinMax({xs[column], ys[row]}, {xs[column + 1], ys[row + 1]});
            // v falls as the row rises, so the upper line, row + 1, supplies the minimum.
            Rect quadUv = Rect::FromMinMax({us[column], vs[row + 1]}, {us[column + 1], vs[row]});
            mesh.AddQuad(quad, quadUv, color);
        }
    }
}

void FilledLinear(MeshData& mesh, const Rect& local, const Rect& uv, bool horizontal, int origin,
                  float amount, Color color) {
    amount = std::clamp(amount, 0.0f, 1.0f);
    if (amount <= 0.0f) return;
    Rect part = local;
    if (horizontal) {
        part.width = local.width * amount;
        // Filling from the far side keeps that edge fixed: a width of 200 at amount 0.25 gives a
        // part 50 wide starting at 150.
        if (origin == 1) part.x = local.XMax() - part.width;
    } else {
        part.height = local.height * amount;
        if (origin == 1) part.y = local.YMax() - part.height;
    }
    // The texture area is cut by the same share as the rectangle, so the picture is revealed and
    // not squeezed. Its minimum is the part's top left corner.
    Vector2 uvMin = UvAt(local, uv, {part.x, part.YMax()});
    Vector2 uvMax = UvAt(local, uv, {part.XMax(), part.y});
    mesh.AddQuad(part, Rect::FromMinMax(uvMin, uvMax), color);
}

void FilledRadial(MeshData& mesh, const Rect& local, const Rect& uv, int origin, bool clockwise, float amount,
                  Color color) {
    amount = std::clamp(amount, 0.0f, 1.0f);
    if (amount <= 0.0f || local.width <= 0.0f || local.height <= 0.0f) return;
    // Start angles in degrees, counter-clockwise from the right, indexed by origin: bottom, right,
    // top, left.
    static constexpr float kStart[4] = {270.0f, 0.0f, 90.0f, 180.0f};
    float start = kStart[std::clamp(origin, 0, 3)];
    float sweep = 360.0f * amount;
    float direction = clockwise ? -1.0f : 1.0f;
    // The sweep's end points plus every square corner it passes make the outline exact.
    std::vector<float> offsets{0.0f, sweep};
    for (float corner : {45.0f, 135.0f, 225.0f, 315.0f}) {
        // Turns a corner's angle into its distance along the sweep; adding 720 keeps the value
        // positive for fmod. From the top (90) clockwise, the corner at 45 gives 765 and so 45,
        // and the one at 315 gives 495 and so 135. A quarter fill sweeps 90 and therefore passes
        // only the first.
        float offset = std::fmod((corner - start) * direction + 720.0f, 360.0f);
        if (offset > 0.0f && offset < sweep) offsets.push_back(offset);
    }
    // The fan joins neighbouring points, so they must follow the order of the sweep.
    std::sort(offsets.begin(), offsets.end());
    Vector2 center = local.Center();
    Vector2 half{local.width * 0.5f, local.height * 0.5f};
    auto centerIndex = mesh.AddVertex(center, color, UvAt(local, uv, center));
    std::uint32_t previous = 0;
    for (std::size_t i = 0; i < offsets.size(); ++i) {
        double radians = (start + direction * offsets[i]) * std::numbers::pi / 180.0;
        auto cx = static_cast<float>(std::cos(radians));
        auto cy = static_cast<float>(std::sin(radians));
        // Stretches the unit direction until its larger component is 1. At 45 degrees both are
        // about 0.707, so reach is about 1.414 and the point falls on the rectangle's corner.
        float reach = 1.0f / std::max(std::fabs(cx), std::fabs(cy));  // to the unit square's edge
        Vector2 point{center.x + cx * reach * half.x, center.y + cy * reach * half.y};
        auto index = mesh.AddVertex(point, color, UvAt(local, uv, point));
        // The first point only opens the fan; each later one closes a triangle with the point
        // before it, so a quarter fill with offsets 0, 45 and 90 makes two.
        if (i > 0) mesh.AddTriangle(centerIndex, previous, index);
        previous = index;
    }
}

}  // namespace ImageMesh

}  // namespace engine

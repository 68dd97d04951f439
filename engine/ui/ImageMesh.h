#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/Color.h"
#include "engine/render/DrawList.h"
#include "engine/render/Rect.h"

namespace engine {

/// Triangles in a node's local space, built by image types before they go to the draw list.
struct MeshData {
    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;

    void Clear() {
        vertices.clear();
        indices.clear();
    }
    /// Index of the added vertex.
    std::uint32_t AddVertex(Vector2 position, Color color, Vector2 uv);
    void AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c);
    /// A quad over `local` showing `uv` (x,y at the texture's top-left).
    void AddQuad(const Rect& local, const Rect& uv, Color color);
};

/// Mesh builders for the image types. `uv` is the sprite's rectangle in texture coordinates (origin
/// top-left); positions are local units. Pure functions.
namespace ImageMesh {

/// The local point's texture coordinate when `uv` is stretched over `local`.
Vector2 UvAt(const Rect& local, const Rect& uv, Vector2 point);
/// Nine quads: corners unscaled, edges stretched one way, centre both. Borders are local units (left,
/// bottom, right, top) and fractions of the sprite (same order); shrunk when the rectangle is smaller.
void Sliced(MeshData& mesh, const Rect& local, const Rect& uv, const float (&border)[4],
            const float (&borderFraction)[4], bool fillCenter, Color color);
/// The rectangle cut to `amount` of its width (horizontal) or height from `origin` (0 left/bottom,
/// 1 right/top).
void FilledLinear(MeshData& mesh, const Rect& local, const Rect& uv, bool horizontal, int origin,
                  float amount, Color color);
/// A pie of `amount` of a full turn from `origin` (0 bottom, 1 right, 2 top, 3 left), exact along the
/// rectangle's edges; angles are measured as if the rectangle were square.
void FilledRadial(MeshData& mesh, const Rect& local, const Rect& uv, int origin, bool clockwise, float amount,
                  Color color);

}  // namespace ImageMesh

}  // namespace engine

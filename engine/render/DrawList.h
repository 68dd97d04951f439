#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/render/Color.h"
#include "engine/render/Rect.h"
#include "engine/scene/Vector2.h"

namespace engine {

class Texture;

/// One corner of a triangle: screen pixel position (origin bottom-left, y up), tint and texture coordinate
/// (0..1, origin at the texture's top-left).
struct Vertex {
    Vector2 position;
    Color color;
    Vector2 uv;
};

/// A batch of triangles sharing one texture (none: untextured) and one clip rectangle (none: unclipped).
struct DrawCommand {
    std::shared_ptr<const Texture> texture;
    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;  // three per triangle
    std::optional<Rect> clip;            // screen pixels, same convention as positions
};

/// Everything one frame (or one off-screen render) draws, back to front. The UI fills it; a renderer
/// draws it. Plain data, cheap to move.
struct DrawList {
    std::vector<DrawCommand> commands;

    /// Appends a textured, tinted quad given its four corners counter-clockwise from bottom-left.
    void AddQuad(std::shared_ptr<const Texture> texture, const Vector2 (&corners)[4], const Rect& uv,
                 Color color, std::optional<Rect> clip = std::nullopt);
    void Clear() { commands.clear(); }
};

}  // namespace engine

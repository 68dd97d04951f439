/*
 * Maps a graphic's local geometry to screen pixels and appends it to the draw list with the
 * inherited tint and clip. AddQuad passes finished corners to the list, while AddMesh writes into
 * the draw commands itself.
 */
#include "engine/ui/UiDrawContext.h"

namespace engine {

void UiDrawContext::AddQuad(DrawList& list, std::shared_ptr<const Texture> texture, const Rect& local,
                            const Rect& uv, Color color) const {
    if (local.width == 0.0f || local.height == 0.0f) return;
    // Corner order is bottom-left, bottom-right, top-right, top-left in y-up local space.
    const Vector2 corners[4] = {ToScreen({local.x, local.y}), ToScreen({local.XMax(), local.y}),
                                ToScreen({local.XMax(), local.YMax()}), ToScreen({local.x, local.YMax()})};
    list.AddQuad(std::move(texture), corners, uv, Tint(color), clip);
}

void UiDrawContext::AddMesh(DrawList& list, std::shared_ptr<const Texture> texture,
                            std::span<const Vertex> vertices, std::span<const std::uint32_t> indices) const {
    if (vertices.empty() || indices.size() < 3) return;
    // Only the last command can be extended, which keeps the drawing order; a different texture or
    // clip starts a new one.
    if (list.commands.empty() || list.commands.back().texture != texture ||
        list.commands.back().clip != clip) {
        list.commands.push_back(DrawCommand{std::move(texture), {}, {}, clip});
    }
    auto& command = list.commands.back();
    // Shifts the mesh's indices past earlier vertices: with 4 already there, index 2 becomes 6.
    auto base = static_cast<std::uint32_t>(command.vertices.size());
    for (const Vertex& vertex : vertices) {
        command.vertices.push_back({ToScreen(vertex.position), Tint(vertex.color), vertex.uv});
    }
    // Indices past the vertex list would make the renderer read garbage; drop whole bad triangles.
    const auto count = static_cast<std::uint32_t>(vertices.size());
    // A trailing incomplete triangle is ignored: 7 indices give at most two triangles.
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        if (indices[i] >= count || indices[i + 1] >= count || indices[i + 2] >= count) continue;
        command.indices.push_back(base + indices[i]);
        command.indices.push_back(base + indices[i + 1]);
        command.indices.push_back(base + indices[i + 2]);
    }
}

}  // namespace engine

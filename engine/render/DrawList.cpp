#include "engine/render/DrawList.h"

namespace engine {

void DrawList::AddQuad(std::shared_ptr<const Texture> texture, const Vector2 (&corners)[4], const Rect& uv,
                       Color color, std::optional<Rect> clip) {
    // Merge into the previous command when nothing that matters to the renderer changes.
    if (commands.empty() || commands.back().texture != texture || commands.back().clip != clip) {
        commands.push_back(DrawCommand{std::move(texture), {}, {}, clip});
    }
    auto& command = commands.back();
    auto base = static_cast<std::uint32_t>(command.vertices.size());
    // uv rectangle: x,y is the top-left in texture space; corners start at the bottom-left.
    command.vertices.push_back({corners[0], color, {uv.x, uv.y + uv.height}});
    command.vertices.push_back({corners[1], color, {uv.x + uv.width, uv.y + uv.height}});
    command.vertices.push_back({corners[2], color, {uv.x + uv.width, uv.y}});
    command.vertices.push_back({corners[3], color, {uv.x, uv.y}});
    for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) command.indices.push_back(base + i);
}

}  // namespace engine

/*
 * Works out which screen pixels may differ between two draw lists and adds them to a damage
 * region. Commands are paired by index, then compared by texture, version, clip and index count,
 * and only then triangle by triangle. Texture versions recorded at drawing time are passed back in
 * later, because a texture rewritten in place still has the same pointer.
 */
#include "engine/render/DrawListDiff.h"

#include <algorithm>
#include <limits>

#include "engine/render/Texture.h"

namespace engine {

namespace {
constexpr int kRoundingMargin = 1;

bool SameVertex(const Vertex& a, const Vertex& b) {
    return a.position.x == b.position.x && a.position.y == b.position.y && a.color == b.color &&
           a.uv.x == b.uv.x && a.uv.y == b.uv.y;
}

// Bounds of some of a command's vertices, within its clip.
template <typename Indices>
PixelRect BoundsOf(const DrawCommand& command, const Indices& indices) {
    // Inverted start values, so the first vertex sets all four bounds.
    constexpr float kInf = std::numeric_limits<float>::infinity();
    float x0 = kInf, y0 = kInf, x1 = -kInf, y1 = -kInf;
    for (std::uint32_t index : indices) {
        if (index >= command.vertices.size()) continue;
        const Vector2& p = command.vertices[index].position;
        x0 = std::min(x0, p.x);
        y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x);
        y1 = std::max(y1, p.y);
    }
    // Still inverted when no index led to a usable vertex.
    if (!(x0 <= x1 && y0 <= y1)) return {};
    Rect bounds = Rect::FromMinMax({x0, y0}, {x1, y1});
    if (command.clip) {
        bounds = Rect::Intersect(bounds, *command.clip);
        // Must return before Covering, whose margin would turn an empty clip result into a
        // rectangle with pixels in it.
        if (bounds.width <= 0.0f || bounds.height <= 0.0f) return {};
    }
    return PixelRect::Covering(bounds, kRoundingMargin);
}

PixelRect TriangleBounds(const DrawCommand& command, std::size_t first) {
    const std::uint32_t corners[3] = {command.indices[first], command.indices[first + 1],
                                      command.indices[first + 2]};
    return BoundsOf(command, corners);
}

// Reads vertices without a range check, so callers must first pass both commands through
// IndicesValid and make sure that their index counts match.
bool SameTriangle(const DrawCommand& a, const DrawCommand& b, std::size_t first) {
    for (std::size_t k = first; k < first + 3; ++k) {
        const std::uint32_t ia = a.indices[k], ib = b.indices[k];
        if (ia != ib) return false;
        if (!SameVertex(a.vertices[ia], b.vertices[ib])) return false;
    }
    return true;
}

// A command with an index past its vertices is skipped whole by the renderer.
bool IndicesValid(const DrawCommand& command) {
    return std::ranges::all_of(command.indices,
                               [&command](std::uint32_t index) { return index < command.vertices.size(); });
}

bool SameGeometry(const DrawCommand& a, const DrawCommand& b) {
    return a.indices == b.indices &&
           std::equal(a.vertices.begin(), a.vertices.end(), b.vertices.begin(), b.vertices.end(), SameVertex);
}
}  // namespace

std::vector<std::uint64_t> TextureVersions(const DrawList& list) {
    std::vector<std::uint64_t> versions;
    versions.reserve(list.commands.size());
    for (const DrawCommand& command : list.commands)
        versions.push_back(command.texture ? command.texture->Version() : 0);
    return versions;
}

void AddTextureDamage(const DrawList& list, std::span<const std::uint64_t> drawnVersions,
                      DamageRegion& damage) {
    for (std::size_t i = 0; i < list.commands.size(); ++i) {
        const DrawCommand& command = list.commands[i];
        if (!command.texture) continue;
        // A command without a recorded version counts as changed.
        if (i >= drawnVersions.size() || drawnVersions[i] != command.texture->Version())
            damage.Add(CommandBounds(command));
    }
}

PixelRect CommandBounds(const DrawCommand& command) {
    return BoundsOf(command, command.indices);
}

void AddDamage(const DrawList& previous, std::span<const std::uint64_t> previousVersions,
               const DrawList& next, DamageRegion& damage) {
    const std::size_t count = std::max(previous.commands.size(), next.commands.size());
    for (std::size_t i = 0; i < count; ++i) {
        // Commands found in only one of the lists damage their full bounds, whether they appeared
        // or went away.
        if (i >= previous.commands.size()) {
            damage.Add(CommandBounds(next.commands[i]));
            continue;
        }
        if (i >= next.commands.size()) {
            damage.Add(CommandBounds(previous.commands[i]));
            continue;
        }
        const DrawCommand& before = previous.commands[i];
        const DrawCommand& after = next.commands[i];
        const std::uint64_t version = after.texture ? after.texture->Version() : 0;
        // With no recorded version, the complement can never equal the current one, which forces
        // the mismatch below.
        const std::uint64_t drawnVersion = i < previousVersions.size() ? previousVersions[i] : ~version;
        // The equal index counts checked here also let the triangle loop index both commands with
        // the same t.
        if (before.texture != after.texture || before.clip != after.clip || drawnVersion != version ||
            before.indices.size() != after.indices.size()) {
            // The old place needs redrawing to uncover what lay beneath it, the new place to show
            // the command.
            damage.Add(CommandBounds(before));
            damage.Add(CommandBounds(after));
            continue;
        }
        // Cheap way out for unchanged commands, before any per-triangle work.
        if (SameGeometry(before, after)) continue;
        // One bad index drops the whole command from drawing, so a change there can affect
        // triangles that compare equal. It would also make SameTriangle read past the vertices.
        if (!IndicesValid(before) || !IndicesValid(after)) {
            damage.Add(CommandBounds(before));
            damage.Add(CommandBounds(after));
            continue;
        }
        // Leftover indices that do not fill a triangle are ignored: with 7 indices, t takes 0 and
        // 3 only.
        for (std::size_t t = 0; t + 2 < after.indices.size(); t += 3) {
            if (SameTriangle(before, after, t)) continue;
            // A moved triangle adds its old and new bounds, which Add merges if they touch.
            damage.Add(TriangleBounds(before, t));
            damage.Add(TriangleBounds(after, t));
        }
    }
}

}  // namespace engine

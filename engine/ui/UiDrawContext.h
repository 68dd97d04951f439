#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>

#include "engine/render/Color.h"
#include "engine/render/DrawList.h"
#include "engine/render/Rect.h"
#include "engine/ui/Affine2D.h"

namespace engine {

class Texture;

/// What a graphic needs to draw itself this frame: where its local space lands on screen, its
/// rectangle, the opacity and clip inherited from its ancestors. Built by the canvas walk; valid only
/// during the PopulateDrawList call.
struct UiDrawContext {
    /// Local space of the node (origin at its pivot, UI units) → screen pixels, origin bottom-left, y up.
    Affine2D toScreen;
    /// The node's rectangle in its local space.
    Rect rect;
    /// Product of the enclosing canvas groups' alphas; multiply into every vertex colour.
    float alpha = 1.0f;
    /// Screen-space clip of the enclosing masks; none when unclipped.
    std::optional<Rect> clip;
    /// Screen pixels per UI unit of the canvas (for rasterising text at its on-screen size).
    float scaleFactor = 1.0f;
    /// The graphic's state tint (a control's pressed or disabled colour), multiplied into every vertex.
    Color tint = Color::White();

    Vector2 ToScreen(Vector2 local) const { return toScreen.Apply(local); }
    /// The colour as drawn: times the state tint, its alpha also times the inherited alpha.
    Color Tint(Color color) const {
        Color tinted = color * tint;
        return tinted.WithAlpha(tinted.a * alpha);
    }

    /// Appends a quad given in local units. uv: x,y at the texture's top-left corner, 0..1.
    void AddQuad(DrawList& list, std::shared_ptr<const Texture> texture, const Rect& local, const Rect& uv,
                 Color color) const;
    /// Appends triangles whose vertex positions are local units; colours are tinted here.
    void AddMesh(DrawList& list, std::shared_ptr<const Texture> texture, std::span<const Vertex> vertices,
                 std::span<const std::uint32_t> indices) const;
};

}  // namespace engine

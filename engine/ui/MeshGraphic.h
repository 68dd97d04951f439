#pragma once

#include <memory>

#include "engine/render/Texture.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ImageMesh.h"

namespace engine {

/// A graphic whose triangles the subclass supplies: override OnPopulateMesh to add vertices (local
/// units, origin at the pivot) and triangles, MainTexture for the texture they sample, and HitTest to
/// limit touches to the shape. Vertex colours are multiplied by the inherited alpha when drawn. The
/// mesh is rebuilt each frame it is drawn. Main thread only.
class MeshGraphic : public Graphic {
public:
    /// The texture the mesh samples; null draws untextured (vertex colours only).
    virtual std::shared_ptr<const Texture> MainTexture() const { return nullptr; }

    void PopulateDrawList(DrawList& list, const UiDrawContext& context) override;

protected:
    MeshGraphic() = default;
    /// Fills `mesh` (already cleared) for the rectangle `rect` (local units). The default: one quad in the
    /// colour.
    virtual void OnPopulateMesh(MeshData& mesh, const Rect& rect);

private:
    MeshData m_Mesh;
};

}  // namespace engine

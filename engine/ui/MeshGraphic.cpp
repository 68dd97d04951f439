/*
 * Draws by clearing a member mesh, so earlier triangles do not pile up, refilling it through
 * OnPopulateMesh and passing it to the context.
 */
#include "engine/ui/MeshGraphic.h"

namespace engine {

void MeshGraphic::PopulateDrawList(DrawList& list, const UiDrawContext& context) {
    m_Mesh.Clear();
    OnPopulateMesh(m_Mesh, context.rect);
    context.AddMesh(list, MainTexture(), m_Mesh.vertices, m_Mesh.indices);
}

void MeshGraphic::OnPopulateMesh(MeshData& mesh, const Rect& rect) {
    mesh.AddQuad(rect, {0.0f, 0.0f, 1.0f, 1.0f}, Color());
}

}  // namespace engine

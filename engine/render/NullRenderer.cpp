// Null backend.
// Implemented: frame size tracking, command counting, cleared read-back, target clearing.
// Missing (by design): rasterisation of any kind.
#include "engine/render/NullRenderer.h"

#include <algorithm>

namespace engine {

NullRenderer::NullRenderer(int width, int height)
    : m_Width(std::max(width, 1)), m_Height(std::max(height, 1)) {}

void NullRenderer::BeginFrame(int width, int height, Color) {
    m_Width = std::max(width, 1);
    m_Height = std::max(height, 1);
}

void NullRenderer::Draw(const DrawList& drawList) {
    m_Commands += drawList.commands.size();
}

void NullRenderer::EndFrame() {
    ++m_Frames;
}

std::vector<Rgba8> NullRenderer::ReadPixels() {
    RunBeforeRead();
    return std::vector<Rgba8>(static_cast<std::size_t>(m_Width) * static_cast<std::size_t>(m_Height));
}

void NullRenderer::RenderToTarget(const DrawList& drawList, Texture& target, Color clear) {
    m_Commands += drawList.commands.size();
    std::ranges::fill(target.Pixels(), ToRgba8(clear));
    target.MarkChanged();
}

}  // namespace engine

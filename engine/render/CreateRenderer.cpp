/*
 * Maps a renderer kind to its backend: the null one is constructed directly, the others through
 * their own Create functions, whose result is passed on unchanged.
 */
#include "engine/render/IRenderer.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/SoftwareRenderer.h"
#include "engine/render/WindowRenderer.h"

namespace engine {

std::unique_ptr<IRenderer> CreateRenderer(RendererKind kind, int width, int height) {
    switch (kind) {
        case RendererKind::Null:
            return std::make_unique<NullRenderer>(width, height);
        case RendererKind::Software:
            return SoftwareRenderer::Create(width, height);
        case RendererKind::Window:
            return WindowRenderer::Create(width, height);
    }
    // Reached only by a value outside the enumerators.
    return nullptr;
}

}  // namespace engine

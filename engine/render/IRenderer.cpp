/*
 * Default behaviour for backends, built on their virtual calls: a full redraw in place of a
 * partial one, and saving the frame as a PNG.
 */
#include "engine/render/IRenderer.h"

#include "engine/core/Log.h"
#include "engine/render/ImageFile.h"

namespace engine {

void IRenderer::RedrawRegions(const DrawList& drawList, std::span<const PixelRect>, Color clear) {
    // Without a kept frame the only correct redraw is a whole one.
    BeginFrame(Width(), Height(), clear);
    Draw(drawList);
    EndFrame();
}

bool IRenderer::SaveFramePng(const std::filesystem::path& path) {
    std::vector<Rgba8> pixels = ReadPixels();
    // Texture::FromPixels gets the buffer only when it matches the frame size; an empty read-back
    // of a non-empty frame ends here.
    if (pixels.size() != static_cast<std::size_t>(Width()) * static_cast<std::size_t>(Height())) {
        Debug::LogError("cannot save the frame " + path.string() + ": no frame to read");
        return false;
    }
    auto frame = Texture::FromPixels(Width(), Height(), std::move(pixels));
    return SavePng(*frame, path);
}

}  // namespace engine

/*
 * Creates CPU pixel buffers whose ids come from one process-wide counter; the factories and the
 * copy all go through the one constructor, which checks size against buffer.
 */
#include "engine/render/Texture.h"

#include <atomic>

#include "engine/core/Log.h"

namespace engine {

namespace {
std::uint64_t NextTextureId() {
    static std::atomic<std::uint64_t> next{1};
    // Relaxed order is enough: ids only have to differ, and no other data is published through the
    // counter.
    return next.fetch_add(1, std::memory_order_relaxed);
}
}  // namespace

Texture::Texture(int width, int height, std::vector<Rgba8> pixels)
    : m_Width(width), m_Height(height), m_Pixels(std::move(pixels)), m_Id(NextTextureId()) {
    ENGINE_ASSERT(width > 0 && height > 0, "a texture needs a positive width and height");
    ENGINE_ASSERT(m_Pixels.size() == static_cast<std::size_t>(width) * static_cast<std::size_t>(height),
                  "pixel buffer must hold width x height pixels");
}

std::shared_ptr<Texture> Texture::Create(int width, int height, Rgba8 fill) {
    // Checked here as well because a negative size cast to size_t would request a huge buffer
    // before the constructor runs.
    ENGINE_ASSERT(width > 0 && height > 0, "a texture needs a positive width and height");
    std::vector<Rgba8> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), fill);
    return std::make_shared<Texture>(width, height, std::move(pixels));
}

std::shared_ptr<Texture> Texture::FromPixels(int width, int height, std::vector<Rgba8> pixels) {
    return std::make_shared<Texture>(width, height, std::move(pixels));
}

std::shared_ptr<Texture> Texture::Clone() const {
    return std::make_shared<Texture>(m_Width, m_Height, m_Pixels);
}

}  // namespace engine

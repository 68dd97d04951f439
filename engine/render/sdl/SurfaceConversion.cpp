/*
 * Copies SDL surfaces into engine textures, and in the other direction presents a texture's own
 * memory as a surface. Both sides meet in SDL's RGBA32 format, so rows move as plain bytes with no
 * channel shuffling.
 */
#include "engine/render/sdl/SurfaceConversion.h"

#include <cstring>
#include <string>

#include "engine/core/Log.h"

namespace engine::sdl {

std::shared_ptr<Texture> TextureFromSurface(SDL_Surface* surface, const char* what) {
    if (!surface) {
        Debug::LogError(std::string(what) + ": " + SDL_GetError());
        return nullptr;
    }
    if (surface->w <= 0 || surface->h <= 0) {
        Debug::LogError(std::string(what) + ": empty picture");
        return nullptr;
    }
    // RGBA32 is the byte order R, G, B, A on every platform, which is Rgba8's layout.
    SurfacePtr converted(SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0));
    if (!converted) {
        Debug::LogError(std::string(what) + ": " + SDL_GetError());
        return nullptr;
    }
    auto texture = Texture::Create(converted->w, converted->h);
    auto pixels = texture->Pixels();
    const auto rowBytes = static_cast<std::size_t>(converted->w) * sizeof(Rgba8);
    if (SDL_MUSTLOCK(converted.get())) SDL_LockSurface(converted.get());
    for (int y = 0; y < converted->h; ++y) {
        // Surface rows are stepped by pitch, which may include padding, while the texture packs
        // its rows by width. At width 3, row 2 starts at texel 6 of the texture whatever the pitch
        // is.
        const auto* source = static_cast<const std::byte*>(converted->pixels) +
                             static_cast<std::ptrdiff_t>(y) * converted->pitch;
        std::memcpy(pixels.data() + static_cast<std::size_t>(y) * converted->w, source, rowBytes);
    }
    if (SDL_MUSTLOCK(converted.get())) SDL_UnlockSurface(converted.get());
    return texture;
}

SurfacePtr WrapTexture(const Texture& texture) {
    // SDL wants a non-const pointer even for surfaces that are only read.
    auto* pixels = const_cast<Rgba8*>(texture.Pixels().data());
    // SDL does not own a buffer passed this way, so freeing the surface leaves the texture's
    // pixels alone. A failure comes back as a null pointer, without a log.
    return SurfacePtr(SDL_CreateRGBSurfaceWithFormatFrom(pixels, texture.Width(), texture.Height(), 32,
                                                         texture.Width() * static_cast<int>(sizeof(Rgba8)),
                                                         SDL_PIXELFORMAT_RGBA32));
}

}  // namespace engine::sdl

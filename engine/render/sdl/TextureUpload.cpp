/*
 * Sends RGBA8 pixels to an SDL texture, going through the caller's scratch buffer only when the
 * format differs.
 */
#include "engine/render/sdl/TextureUpload.h"

#include <string>

#include "engine/core/Log.h"

namespace engine::sdl {

bool UploadPixels(SDL_Texture* texture, Uint32 format, const SDL_Rect* area, const Rgba8* pixels,
                  int pitchBytes, std::vector<std::uint32_t>& scratch) {
    int width = 0, height = 0;
    if (area != nullptr) {
        width = area->w;
        height = area->h;
    } else {
        SDL_QueryTexture(texture, nullptr, nullptr, &width, &height);
    }
    // The source begins at the area's own first pixel; `area` offsets only the destination.
    const void* source = pixels;
    int pitch = pitchBytes;
    if (format != SDL_PIXELFORMAT_RGBA32) {
        // One 32-bit word per pixel, so a converted `format` must take four bytes: a 10 by 5 area
        // needs 50 words and a pitch of 40.
        scratch.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
        if (SDL_ConvertPixels(width, height, SDL_PIXELFORMAT_RGBA32, pixels, pitchBytes, format,
                              scratch.data(), width * 4) != 0) {
            Debug::LogError(std::string("cannot convert a texture's pixels: ") + SDL_GetError());
            return false;
        }
        source = scratch.data();
        pitch = width * 4;
    }
    if (SDL_UpdateTexture(texture, area, source, pitch) != 0) {
        Debug::LogError(std::string("cannot upload a texture: ") + SDL_GetError());
        return false;
    }
    return true;
}

}  // namespace engine::sdl

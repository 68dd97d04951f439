#pragma once

#include <SDL.h>
#include <memory>

#include "engine/render/Texture.h"
#include "engine/render/sdl/SdlHandles.h"

namespace engine::sdl {

/// A texture with the surface's pixels converted to RGBA8, top row first. Null (error logged with
/// `what`) when the surface is null or cannot be converted.
std::shared_ptr<Texture> TextureFromSurface(SDL_Surface* surface, const char* what);

/// An SDL surface that borrows the texture's pixels (no copy): valid while the texture lives and its pixel
/// buffer is not reallocated. Writes through the surface change the texture (call MarkChanged after).
SurfacePtr WrapTexture(const Texture& texture);

}  // namespace engine::sdl

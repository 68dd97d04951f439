#pragma once

#include <SDL.h>
#include <cstdint>
#include <vector>

#include "engine/render/Color.h"

namespace engine::sdl {

/// Writes RGBA8 pixels into `area` of `texture` (all of it when null), converted to `format` (the SDL
/// texture's own) first when that differs, so the renderer blits without converting every frame.
/// `pitchBytes` is the distance between source rows; `scratch` holds the conversion between calls.
/// False (logged) when SDL refuses.
bool UploadPixels(SDL_Texture* texture, Uint32 format, const SDL_Rect* area, const Rgba8* pixels,
                  int pitchBytes, std::vector<std::uint32_t>& scratch);

}  // namespace engine::sdl

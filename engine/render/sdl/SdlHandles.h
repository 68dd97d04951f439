#pragma once

#include <SDL.h>
#include <SDL_ttf.h>
#include <memory>

namespace engine::sdl {

/// Owning handles for SDL objects; each frees its object with the matching SDL call.
struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
struct TextureDeleter {
    void operator()(SDL_Texture* texture) const { SDL_DestroyTexture(texture); }
};
struct RendererDeleter {
    void operator()(SDL_Renderer* renderer) const { SDL_DestroyRenderer(renderer); }
};
struct WindowDeleter {
    void operator()(SDL_Window* window) const { SDL_DestroyWindow(window); }
};
struct FontDeleter {
    void operator()(TTF_Font* font) const { TTF_CloseFont(font); }
};

using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;
using TexturePtr = std::unique_ptr<SDL_Texture, TextureDeleter>;
using RendererPtr = std::unique_ptr<SDL_Renderer, RendererDeleter>;
using WindowPtr = std::unique_ptr<SDL_Window, WindowDeleter>;
using FontPtr = std::unique_ptr<TTF_Font, FontDeleter>;

/// Initialises SDL_ttf the first time it is called; false (with the error logged) when it cannot start.
/// Never shut down: fonts may live in statics until exit.
bool EnsureTtf();

/// Starts SDL's video and events subsystems for a window (reference-counted by SDL itself). False and an
/// error log when no display can be opened. Pair each success with ReleaseVideo().
bool AcquireVideo();
void ReleaseVideo();

}  // namespace engine::sdl

#include <string>

#include "engine/core/Log.h"
#include "engine/render/sdl/SdlHandles.h"

namespace engine::sdl {

bool EnsureTtf() {
    // TTF_Init counts its own calls; doing it once keeps fonts valid for the whole process.
    static const bool ready = [] {
        if (TTF_Init() != 0) {
            Debug::LogError(std::string("font library failed to start: ") + TTF_GetError());
            return false;
        }
        return true;
    }();
    return ready;
}

bool AcquireVideo() {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Debug::LogError(std::string("no display for a window: ") + SDL_GetError());
        return false;
    }
    return true;
}

void ReleaseVideo() {
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

}  // namespace engine::sdl

#pragma once

#include <cstdint>
#include <map>
#include <tuple>
#include <vector>

#include "engine/render/Texture.h"
#include "engine/render/sdl/SdlHandles.h"

namespace engine::sdl {

/// Copies of textures with a uniform tint already multiplied in, for SDL's software renderer: its
/// colour- and alpha-modulated blits are an order of magnitude slower than plain blended ones, so a
/// tinted quad draws its pre-tinted copy with a white vertex colour instead. Copies not drawn in a frame
/// are dropped at the next Collect(), so a fading picture costs one tint pass per frame. Main thread only;
/// must die before its renderer.
class SdlTintCache {
public:
    SdlTintCache(SDL_Renderer* renderer, Uint32 format) : m_Renderer(renderer), m_Format(format) {}

    /// The copy of `texture` multiplied by `tint`; null (logged) if SDL cannot make it.
    SDL_Texture* Get(const Texture& texture, SDL_Color tint);
    /// Ends a frame: drops copies that were not drawn during it.
    void Collect();
    void Clear() { m_Entries.clear(); }

private:
    using Key = std::tuple<std::uint64_t, std::uint64_t, std::uint32_t>;  // id, version, packed tint
    struct Entry {
        TexturePtr texture;
        std::uint64_t lastFrame = 0;
    };

    SDL_Renderer* m_Renderer;
    Uint32 m_Format;
    std::vector<std::uint32_t> m_Converted;
    std::map<Key, Entry> m_Entries;
    std::vector<Rgba8> m_Scratch;
    std::uint64_t m_Frame = 0;
};

}  // namespace engine::sdl

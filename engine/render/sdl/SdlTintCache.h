#pragma once

#include <cstdint>
#include <list>
#include <map>
#include <tuple>
#include <vector>

#include "engine/render/Texture.h"
#include "engine/render/sdl/SdlHandles.h"

namespace engine::sdl {

/// Copies of textures with a uniform tint already multiplied in, for SDL's software renderer: its
/// colour- and alpha-modulated blits are an order of magnitude slower than plain blended ones, so a
/// tinted run of triangles that is not a plain picture (a rotated quad, a mesh) draws its pre-tinted
/// copy with a white vertex colour instead. Pictures take their tint from SdlScaledCache, which copies
/// only their texels. Held least recently used first out over a byte budget; a texture's older versions
/// go when a newer one is tinted. Main thread only; must die before its renderer.
class SdlTintCache {
public:
    SdlTintCache(SDL_Renderer* renderer, Uint32 format) : m_Renderer(renderer), m_Format(format) {}

    /// The copy of `texture` multiplied by `tint`; null (logged) if SDL cannot make it.
    SDL_Texture* Get(const Texture& texture, SDL_Color tint);
    void Clear();
    std::size_t Bytes() const { return m_Bytes; }

private:
    static constexpr std::size_t kBudgetBytes = std::size_t{24} << 20;
    using Key = std::tuple<std::uint64_t, std::uint32_t, std::uint64_t>;  // id, packed tint, version
    struct Entry {
        Key key;
        TexturePtr texture;
        std::size_t bytes = 0;
    };

    void Erase(std::list<Entry>::iterator entry);

    SDL_Renderer* m_Renderer;
    Uint32 m_Format;
    std::list<Entry> m_Entries;  // most recently used first
    std::map<Key, std::list<Entry>::iterator> m_Index;
    std::size_t m_Bytes = 0;
    std::vector<Rgba8> m_Scratch;
    std::vector<std::uint32_t> m_Converted;
};

}  // namespace engine::sdl

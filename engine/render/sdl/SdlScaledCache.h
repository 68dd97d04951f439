#pragma once

#include <compare>
#include <cstdint>
#include <list>
#include <map>
#include <vector>

#include "engine/render/Texture.h"
#include "engine/render/sdl/SdlHandles.h"

namespace engine::sdl {

/// Pictures already scaled and tinted to the size and colour they are drawn at, for SDL's software
/// renderer: a scaled blit costs about twice an unscaled one and samples differently when clipped (a
/// redraw of part of the screen would not match a whole one), and a modulated blit is far slower than a
/// plain one. An unscaled blit of the copy is exact under any clip. A copy holds only the sprite's own
/// texels, never its whole atlas page. Kept while drawn at that size, least recently used first out once over
/// the byte budget. Main thread only; must die before its renderer.
class SdlScaledCache {
public:
    SdlScaledCache(SDL_Renderer* renderer, Uint32 format, std::size_t budgetBytes)
        : m_Renderer(renderer), m_Format(format), m_Budget(budgetBytes) {}

    /// `source` (texels of `texture`) scaled to width × height with linear filtering, multiplied by
    /// `tint`; null (logged) if SDL cannot make it.
    SDL_Texture* Get(const Texture& texture, const SDL_Rect& source, int width, int height, SDL_Color tint);
    std::size_t Bytes() const { return m_Bytes; }
    void Clear();

private:
    struct Key {
        std::uint64_t id;
        int x, y, w, h, width, height;
        std::uint32_t tint;
        std::uint64_t version;  // last, so a picture's versions sit together
        auto operator<=>(const Key&) const = default;
    };
    struct Entry {
        Key key;
        TexturePtr texture;
        std::size_t bytes;
    };

    void Erase(std::list<Entry>::iterator entry);
    SDL_Texture* Make(const Texture& texture, const SDL_Rect& source, int width, int height, SDL_Color tint);

    SDL_Renderer* m_Renderer;
    Uint32 m_Format;
    std::vector<std::uint32_t> m_Converted;
    std::size_t m_Budget;
    std::size_t m_Bytes = 0;
    std::list<Entry> m_Entries;  // most recently used first
    std::map<Key, std::list<Entry>::iterator> m_Index;
    std::vector<Rgba8> m_Source;
    std::vector<Rgba8> m_Scaled;
};

}  // namespace engine::sdl

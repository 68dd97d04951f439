/*
 * Hands out pictures already cut, tinted and scaled, each built on the CPU the first time it is
 * asked for. On a miss, Get drops stale versions, has Make build and upload the copy, then evicts
 * from the back of the list until the budget holds. The list owns the textures and the index
 * points into it, so both and the byte count must change together.
 */
#include "engine/render/sdl/SdlScaledCache.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/render/sdl/PixelMath.h"
#include "engine/render/sdl/TextureUpload.h"

namespace engine::sdl {

SDL_Texture* SdlScaledCache::Get(const Texture& texture, const SDL_Rect& source, int width, int height,
                                 SDL_Color tint) {
    const Key key{texture.Id(), source.x, source.y,       source.w,         source.h,
                  width,        height,   PackTint(tint), texture.Version()};
    if (auto found = m_Index.find(key); found != m_Index.end()) {
        // Splicing relinks the node without copying it, so the iterator held in m_Index stays
        // valid.
        m_Entries.splice(m_Entries.begin(), m_Entries, found->second);
        return found->second->texture.get();
    }
    // Older versions of the same picture (a cover being scratched) are never drawn again.
    Key oldest = key;
    oldest.version = 0;
    // Version sorts last in Key, so with versions 3 and 4 cached and 5 wanted, the walk starts at
    // 3 and erases both.
    for (auto it = m_Index.lower_bound(oldest); it != m_Index.end() && it->first.version < key.version;) {
        Key other = it->first;
        other.version = key.version;
        if (!(other == key)) break;
        Erase((it++)->second);
    }
    SDL_Texture* made = Make(texture, source, width, height, tint);
    if (!made) return nullptr;
    // A 1920 × 1080 copy counts 8,294,400 bytes, so a 40 MiB budget holds five and a sixth evicts
    // the oldest.
    const std::size_t bytes = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
    m_Entries.push_front(Entry{key, TexturePtr(made), bytes});
    m_Index.emplace(key, m_Entries.begin());
    m_Bytes += bytes;
    // The copy just made stays even alone over the budget: it is about to be drawn.
    while (m_Bytes > m_Budget && m_Entries.size() > 1) Erase(std::prev(m_Entries.end()));
    return made;
}

void SdlScaledCache::Erase(std::list<Entry>::iterator entry) {
    m_Bytes -= entry->bytes;
    // The index goes first, since its key is read from the node the next line destroys.
    m_Index.erase(entry->key);
    m_Entries.erase(entry);
}

SDL_Texture* SdlScaledCache::Make(const Texture& texture, const SDL_Rect& source, int width, int height,
                                  SDL_Color tint) {
    // Tinting a tight copy of the source rectangle keeps neighbouring atlas texels out of the
    // linear filter.
    m_Source.resize(static_cast<std::size_t>(source.w) * static_cast<std::size_t>(source.h));
    for (int y = 0; y < source.h; ++y) {
        const Rgba8* row = &texture.At(source.x, source.y + y);
        Rgba8* out = &m_Source[static_cast<std::size_t>(y) * source.w];
        for (int x = 0; x < source.w; ++x) out[x] = MultiplyTint(row[x], tint);
    }
    m_Scaled.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    // SDL borrows the vectors' memory here, so both are resized before their surface is made.
    SurfacePtr from(SDL_CreateRGBSurfaceWithFormatFrom(m_Source.data(), source.w, source.h, 32, source.w * 4,
                                                       SDL_PIXELFORMAT_RGBA32));
    SurfacePtr to(SDL_CreateRGBSurfaceWithFormatFrom(m_Scaled.data(), width, height, 32, width * 4,
                                                     SDL_PIXELFORMAT_RGBA32));
    TexturePtr made;
    const bool sameSize = width == source.w && height == source.h;
    if (sameSize) m_Scaled = m_Source;
    if (from && to && (sameSize || SDL_SoftStretchLinear(from.get(), nullptr, to.get(), nullptr) == 0)) {
        made.reset(SDL_CreateTexture(m_Renderer, m_Format, SDL_TEXTUREACCESS_STATIC, width, height));
    }
    if (!made) {
        Debug::LogError(std::string("cannot make a scaled copy: ") + SDL_GetError());
        return nullptr;
    }
    if (!UploadPixels(made.get(), m_Format, nullptr, m_Scaled.data(), width * 4, m_Converted)) return nullptr;
    SDL_SetTextureBlendMode(made.get(), SDL_BLENDMODE_BLEND);
    return made.release();
}

void SdlScaledCache::Clear() {
    m_Index.clear();
    m_Entries.clear();
    m_Bytes = 0;
}

}  // namespace engine::sdl

/*
 * Keeps whole-texture copies with a tint multiplied into their pixels, one version per texture and
 * tint. A hit moves the copy to the front of the list; a miss erases other versions, builds the
 * copy, then evicts from the back while over budget. The returned texture stays owned by the cache
 * and dies when its entry is erased.
 */
#include "engine/render/sdl/SdlTintCache.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/render/sdl/PixelMath.h"
#include "engine/render/sdl/TextureUpload.h"

namespace engine::sdl {

SDL_Texture* SdlTintCache::Get(const Texture& texture, SDL_Color tint) {
    const Key key{texture.Id(), PackTint(tint), texture.Version()};
    if (auto found = m_Index.find(key); found != m_Index.end()) {
        m_Entries.splice(m_Entries.begin(), m_Entries, found->second);
        return found->second->texture.get();
    }
    // Older versions of this texture under this tint are never drawn again.
    for (auto it = m_Index.lower_bound(Key{texture.Id(), PackTint(tint), 0});
         it != m_Index.end() && std::get<0>(it->first) == texture.Id() &&
         std::get<1>(it->first) == PackTint(tint);) {
        // Step past the node before Erase removes it, or the loop would advance from a dead
        // iterator.
        auto entry = (it++)->second;
        Erase(entry);
    }

    auto source = texture.Pixels();
    m_Scratch.resize(source.size());
    for (std::size_t i = 0; i < source.size(); ++i) m_Scratch[i] = MultiplyTint(source[i], tint);
    TexturePtr made(
        SDL_CreateTexture(m_Renderer, m_Format, SDL_TEXTUREACCESS_STATIC, texture.Width(), texture.Height()));
    if (!made) {
        Debug::LogError(std::string("cannot make a tinted texture: ") + SDL_GetError());
        return nullptr;
    }
    UploadPixels(made.get(), m_Format, nullptr, m_Scratch.data(),
                 texture.Width() * static_cast<int>(sizeof(Rgba8)), m_Converted);
    SDL_SetTextureBlendMode(made.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(made.get(), SDL_ScaleModeLinear);
    const std::size_t bytes = source.size_bytes();
    // The move leaves made null, so the result is read back from the list's front, which eviction
    // never reaches.
    m_Entries.push_front(Entry{key, std::move(made), bytes});
    m_Index.emplace(key, m_Entries.begin());
    m_Bytes += bytes;
    // The copy just made stays even alone over the budget: it is about to be drawn.
    while (m_Bytes > kBudgetBytes && m_Entries.size() > 1) Erase(std::prev(m_Entries.end()));
    return m_Entries.front().texture.get();
}

void SdlTintCache::Erase(std::list<Entry>::iterator entry) {
    m_Bytes -= entry->bytes;
    // The key lives inside the list node, so the index entry must go before the node does.
    m_Index.erase(entry->key);
    m_Entries.erase(entry);
}

// Destroys the copies through their owning handles, so the renderer must still exist.
void SdlTintCache::Clear() {
    m_Index.clear();
    m_Entries.clear();
    m_Bytes = 0;
}

}  // namespace engine::sdl

#include "engine/render/sdl/SdlTintCache.h"

#include <string>

#include "engine/core/Log.h"

namespace engine::sdl {

namespace {
// x·y/255 rounded, exact for 8-bit inputs.
inline std::uint8_t Multiply(std::uint8_t x, std::uint8_t y) {
    unsigned product = static_cast<unsigned>(x) * y + 128;
    return static_cast<std::uint8_t>((product + (product >> 8)) >> 8);
}
}  // namespace

SDL_Texture* SdlTintCache::Get(const Texture& texture, SDL_Color tint) {
    const std::uint32_t packed =
        (std::uint32_t{tint.r} << 24) | (std::uint32_t{tint.g} << 16) | (std::uint32_t{tint.b} << 8) | tint.a;
    Entry& entry = m_Entries[Key{texture.Id(), texture.Version(), packed}];
    entry.lastFrame = m_Frame;
    if (entry.texture) return entry.texture.get();

    auto source = texture.Pixels();
    m_Scratch.resize(source.size());
    for (std::size_t i = 0; i < source.size(); ++i) {
        const Rgba8 p = source[i];
        m_Scratch[i] =
            Rgba8{Multiply(p.r, tint.r), Multiply(p.g, tint.g), Multiply(p.b, tint.b), Multiply(p.a, tint.a)};
    }
    entry.texture.reset(SDL_CreateTexture(m_Renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                          texture.Width(), texture.Height()));
    if (!entry.texture) {
        Debug::LogError(std::string("cannot make a tinted texture: ") + SDL_GetError());
        return nullptr;
    }
    SDL_UpdateTexture(entry.texture.get(), nullptr, m_Scratch.data(),
                      texture.Width() * static_cast<int>(sizeof(Rgba8)));
    SDL_SetTextureBlendMode(entry.texture.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(entry.texture.get(), SDL_ScaleModeLinear);
    return entry.texture.get();
}

void SdlTintCache::Collect() {
    std::erase_if(m_Entries, [this](const auto& item) { return item.second.lastFrame != m_Frame; });
    ++m_Frame;
}

}  // namespace engine::sdl

#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/render/Texture.h"
#include "engine/render/sdl/SdlHandles.h"

namespace engine::sdl {

/// The SDL textures of one SDL_Renderer, keyed by Texture::Id(). A texture is uploaded the first time it
/// is drawn and again whenever its Version() has moved on. Entries whose Texture is gone, or that were not
/// drawn for a while, are dropped by Collect(). Main thread only; must die before its renderer.
class SdlTextureCache {
public:
    /// Textures are made in `format`: the frame's own, so blits copy without converting.
    SdlTextureCache(SDL_Renderer* renderer, Uint32 format) : m_Renderer(renderer), m_Format(format) {}

    /// The up-to-date SDL texture for `texture`; null (error logged once per texture) if it cannot be made.
    SDL_Texture* Get(const std::shared_ptr<const Texture>& texture);
    /// Same for a texture not held by a shared_ptr (an off-screen target drawn into itself); kept only
    /// until the next Collect().
    SDL_Texture* Get(const Texture& texture);
    /// Ends a frame: forgets textures that were destroyed or unused for `idleFrames` frames.
    void Collect(std::uint64_t idleFrames = 300);
    void Clear() { m_Entries.clear(); }
    std::size_t Size() const { return m_Entries.size(); }
    /// Pixel bytes sent to SDL since creation.
    std::uint64_t UploadedBytes() const { return m_Uploaded; }

private:
    struct Entry {
        std::weak_ptr<const Texture> owner;  // expired: the Texture is gone
        bool borrowed = false;               // uploaded through Get(const Texture&)
        std::uint64_t version = 0;
        std::uint64_t lastFrame = 0;
        TexturePtr texture;
    };

    SDL_Texture* Upload(Entry& entry, const Texture& texture);

    SDL_Renderer* m_Renderer;
    Uint32 m_Format;
    std::vector<std::uint32_t> m_Scratch;
    std::unordered_map<std::uint64_t, Entry> m_Entries;
    std::uint64_t m_Frame = 0;
    std::uint64_t m_Uploaded = 0;
};

}  // namespace engine::sdl

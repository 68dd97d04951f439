#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "engine/render/Color.h"

namespace engine {

/// An RGBA8 picture kept on the CPU; row 0 is the TOP row. Renderer backends upload it lazily and
/// re-upload when `Version()` changes, so whoever writes `Pixels()` must call `MarkChanged()` afterwards.
/// Main thread only. Shared through std::shared_ptr; backends key their caches by `Id()`, never by address.
/// A rectangle of texels, origin at the texture's top-left.
struct TexelArea {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

class Texture {
public:
    /// A new texture of w × h pixels (each at least 1) filled with `fill`.
    static std::shared_ptr<Texture> Create(int width, int height, Rgba8 fill = {});
    /// A new texture taking over `pixels` (size must be width × height, top row first).
    static std::shared_ptr<Texture> FromPixels(int width, int height, std::vector<Rgba8> pixels);

    Texture(int width, int height, std::vector<Rgba8> pixels);
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    int Width() const { return m_Width; }
    int Height() const { return m_Height; }
    /// Pixels, top row first, `Width()` per row. Writers call `MarkChanged()` when done.
    std::span<Rgba8> Pixels() { return m_Pixels; }
    std::span<const Rgba8> Pixels() const { return m_Pixels; }
    /// The pixel at column x, row y (row 0 at the top). Unchecked: callers stay inside the texture.
    Rgba8& At(int x, int y) { return m_Pixels[static_cast<std::size_t>(y) * m_Width + x]; }
    const Rgba8& At(int x, int y) const { return m_Pixels[static_cast<std::size_t>(y) * m_Width + x]; }

    /// Bumps the version so backends re-upload before the next draw.
    void MarkChanged() {
        ++m_Version;
        m_LastChange.reset();
    }
    /// The same when only `area` changed since the version before: a backend holding that version
    /// uploads just the area.
    void MarkChanged(const TexelArea& area) {
        ++m_Version;
        m_LastChange = area;
    }
    /// What the last MarkChanged changed; none when it was the whole texture.
    const std::optional<TexelArea>& LastChange() const { return m_LastChange; }
    std::uint64_t Version() const { return m_Version; }
    /// Unique for the process lifetime, unlike the address (which a later texture may reuse).
    std::uint64_t Id() const { return m_Id; }

    /// A deep copy with a fresh id.
    std::shared_ptr<Texture> Clone() const;

private:
    int m_Width;
    int m_Height;
    std::vector<Rgba8> m_Pixels;
    std::uint64_t m_Version = 1;
    std::optional<TexelArea> m_LastChange;
    std::uint64_t m_Id;
};

}  // namespace engine

#pragma once

#include <memory>

#include "engine/render/IRenderer.h"

namespace engine {

/// SDL's software renderer drawing into an in-memory surface: needs no display, so headless runs, tests
/// and screenshots use it. The frame stays readable after EndFrame. Main thread only.
class SoftwareRenderer final : public IRenderer {
public:
    /// A renderer with a width × height frame; null (error logged) if SDL cannot make one.
    static std::unique_ptr<SoftwareRenderer> Create(int width, int height);
    ~SoftwareRenderer() override;

    void BeginFrame(int width, int height, Color clear) override;
    void Draw(const DrawList& drawList) override;
    void EndFrame() override;
    std::vector<Rgba8> ReadPixels() override;
    bool KeepsFrame() const override { return true; }
    void RedrawRegions(const DrawList& drawList, std::span<const PixelRect> regions, Color clear) override;
    void RenderToTarget(const DrawList& drawList, Texture& target, Color clear) override;
    int Width() const override;
    int Height() const override;

    /// SDL textures currently cached for uploaded Textures (for tests of the lazy upload).
    std::size_t CachedTextureCount() const;
    /// Texture bytes uploaded to SDL since creation (for tests of partial uploads).
    std::uint64_t UploadedBytes() const;
    /// Bytes held in tinted and scaled copies (for tests of their bounds).
    std::size_t CopyBytes() const;

    struct Impl;
    explicit SoftwareRenderer(std::unique_ptr<Impl> impl);

private:
    std::unique_ptr<Impl> m_Impl;
};

}  // namespace engine
